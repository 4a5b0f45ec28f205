#include "phonebook/textforms.h"

#include <gtest/gtest.h>

using namespace qomvar;

struct FormCase {
    const char* name;
    QByteArray (*convert)(const QByteArray&);
    QByteArray in;
    QByteArray out;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class TextForms : public testing::TestWithParam<FormCase> {};

TEST_P(TextForms, Converts) {
    EXPECT_EQ(GetParam().convert(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, TextForms,
                         testing::Values(FormCase{"EditForm", ToEditForm,
                                                  "03\x1f"
                                                  "090",
                                                  "03\r\n090"},
                                         FormCase{"EditFormUnchanged", ToEditForm, "abc", "abc"},
                                         FormCase{"StoredCrLf", ToStoredForm, "03\r\n090",
                                                  "03\x1f"
                                                  "090"},
                                         FormCase{"StoredQuote", ToStoredForm, "a\"b", "a'b"},
                                         FormCase{"StoredTrailingCr", ToStoredForm, "abc\r",
                                                  "abc\x1f"},
                                         // A lone CR does not swallow the character after it.
                                         FormCase{"StoredLoneCr", ToStoredForm, "a\rb",
                                                  "a\x1f"
                                                  "b"},
                                         FormCase{"StoredLoneLf", ToStoredForm, "a\nb",
                                                  "a\x1f"
                                                  "b"},
                                         FormCase{"StoredTwoBreaks", ToStoredForm, "a\r\n\r\nb",
                                                  "a\x1f\x1f"
                                                  "b"},
                                         FormCase{"Apostrophe", QuoteToApostrophe, "\"x\"", "'x'"},
                                         FormCase{"Label", ToLabelForm,
                                                  "a\x1f"
                                                  "b\x1f"
                                                  "c",
                                                  "a\nb\nc"},
                                         FormCase{"SingleLine", ToSingleLine,
                                                  "03\x1f"
                                                  "090",
                                                  "03 090"}),
                         [](const auto& info) { return std::string(info.param.name); });
