// SPDX-License-Identifier: MIT
#include "readingkey.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qomvar {
namespace {

// The Japanese collation compares three levels in turn, each over the whole reading: the
// letters (primary), then the voicing marks (secondary), then small or large, case, width and
// the long vowel after a kana (tertiary). Hiragana, katakana and half-width katakana differ at
// none of them, only at a fourth level the index does not use: "かとう", "カトウ" and "ｶﾄｳ" are
// equal, and the record index decides between them. Each character gives one element, or two
// for a voiced kana (the plain kana, then the mark, which has no primary weight); the key is
// every primary, 0x01, every secondary, 0x01, every tertiary. Weights start at 2, so a key that
// runs out first at some level sorts first, as the collation's own keys do.

enum : std::uint8_t { kSecCommon = 2, kSecDakuten = 3, kSecHandakuten = 4 };
enum : std::uint8_t {
    kTerAfterKana = 2,  // "ー" right after a kana: its vowel, just below the vowel itself
    kTerSmall = 3,
    kTerNormal = 4,
    kTerUpper = 5,
    kTerHalf = 6,  // half-width "ｰ", "ﾞ", "ﾟ", "･" (and the collation's own weight for "W")
};
// The characters before the digits, in the collation's order: the blank, the ASCII marks with
// "・" among them and "ー" before "$". Each one's place in this text is its primary weight; the
// two-byte ones are written here by stand-ins (\x01 for "・", \x02 for "ー").
constexpr char kMarksInOrder[] = " _-\x01,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~\x02$";
constexpr int kMarkCount = sizeof kMarksInOrder - 1;
constexpr int MarkWeight(char c) {
    for (int i = 0; i < kMarkCount; ++i) {
        if (kMarksInOrder[i] == c) {
            return 2 + i;
        }
    }
    return 0;
}
// Primary weights in the collation's order: the marks, digits, Latin, then the kana.
enum : std::uint8_t {
    kPriSpace = MarkWeight(' '),
    kPriDot = MarkWeight('\x01'),
    kPriChoon = MarkWeight('\x02'),
    kPriDigit0 = 2 + kMarkCount,
    kPriLetterA = kPriDigit0 + 10,
    kPriKana = kPriLetterA + 26,
};
constexpr std::uint8_t kLevelSeparator = 1;

// The 48 syllables in gojūon order (ゐ and ゑ between わ and を, ん last).
// clang-format off
enum Syllable : std::uint8_t {
    A, I, U, E, O, Ka, Ki, Ku, Ke, Ko, Sa, Shi, Su, Se, So, Ta, Chi, Tsu, Te, To,
    Na, Ni, Nu, Ne, No, Ha, Hi, Fu, He, Ho, Ma, Mi, Mu, Me, Mo, Ya, Yu, Yo,
    Ra, Ri, Ru, Re, Ro, Wa, Wi, We, Wo, N, kSyllableCount
};
// clang-format on

// The vowel "ー" stands for after a syllable; ん has none (the mark keeps its own weight).
constexpr int VowelOf(int s) {
    if (s < Ya) {
        return s % 5;
    }
    switch (s) {
        case Ya:
        case Wa:
            return A;
        case Yu:
            return U;
        case Yo:
        case Wo:
            return O;
        case Wi:
            return I;
        case We:
            return E;
        case N:
            return -1;
        default:
            return (s - Ra) % 5;
    }
}

enum class Form : std::uint8_t { Plain, Small, Voiced, SemiVoiced };
struct Kana {
    std::uint8_t syllable;
    Form form;
};

// Hiragana U+3041 ぁ to U+3093 ん in code order; katakana U+30A1 ァ to U+30F3 ン follow the same
// order, and Shift-JIS holds both rows in it.
constexpr std::array<Kana, 83> kHiragana = [] {
    std::array<Kana, 83> k{};
    std::size_t n = 0;
    auto put = [&](int s, Form f) { k[n++] = {static_cast<std::uint8_t>(s), f}; };
    for (int s = A; s <= O; ++s) {  // ぁあぃい…
        put(s, Form::Small);
        put(s, Form::Plain);
    }
    for (int s = Ka; s <= So; ++s) {  // かが…
        put(s, Form::Plain);
        put(s, Form::Voiced);
    }
    for (int s = Ta; s <= To; ++s) {  // ただちぢっつづてでとど
        if (s == Tsu) {
            put(s, Form::Small);
        }
        put(s, Form::Plain);
        put(s, Form::Voiced);
    }
    for (int s = Na; s <= No; ++s) {
        put(s, Form::Plain);
    }
    for (int s = Ha; s <= Ho; ++s) {  // はばぱ…
        put(s, Form::Plain);
        put(s, Form::Voiced);
        put(s, Form::SemiVoiced);
    }
    for (int s = Ma; s <= Mo; ++s) {
        put(s, Form::Plain);
    }
    for (int s = Ya; s <= Yo; ++s) {  // ゃやゅゆょよ
        put(s, Form::Small);
        put(s, Form::Plain);
    }
    for (int s = Ra; s <= Ro; ++s) {
        put(s, Form::Plain);
    }
    put(Wa, Form::Small);  // ゎ
    for (int s = Wa; s <= N; ++s) {
        put(s, Form::Plain);
    }
    return k;
}();
static_assert(kHiragana[82].syllable == N);
static_assert(int{kPriKana} + int{N} < 0x88,
              "one-byte weights stay below the kanji, whose lead bytes weigh");

// What one character contributes: a first element (secondary 0: not a character of the
// table; primary 0: none at that level), optionally a mark element without primary, and the
// primary "ー" takes right after it.
struct Cell {
    std::uint8_t p1 = 0, s1 = 0, t1 = 0;
    std::uint8_t s2 = 0, t2 = 0;
    std::uint8_t vowel = 0;
};

constexpr Cell KanaCell(Kana k) {
    Cell c;
    c.p1 = static_cast<std::uint8_t>(kPriKana + k.syllable);
    c.s1 = kSecCommon;
    c.t1 = k.form == Form::Small ? kTerSmall : kTerNormal;
    if (k.form == Form::Voiced || k.form == Form::SemiVoiced) {
        c.s2 = k.form == Form::Voiced ? kSecDakuten : kSecHandakuten;
        c.t2 = kTerNormal;
    }
    const int vowel = VowelOf(k.syllable);
    c.vowel = vowel < 0 ? 0 : static_cast<std::uint8_t>(kPriKana + vowel);
    return c;
}

constexpr Cell Simple(int primary, std::uint8_t tertiary) {
    Cell c;
    c.p1 = static_cast<std::uint8_t>(primary);
    c.s1 = kSecCommon;
    c.t1 = tertiary;
    return c;
}

// Cells by Shift-JIS code: single bytes at 0..255, lead bytes 0x81, 0x82 and 0x83 at 256 on.
constexpr int kDoubleBase = 256;
constexpr int CellIndex(int lead, int trail) {
    return kDoubleBase + (lead - 0x81) * 256 + trail;
}
constexpr std::uint16_t kChoonCode = 0x815B;  // ー

constexpr std::array<Cell, kDoubleBase + 3 * 256> kCells = [] {
    std::array<Cell, kDoubleBase + 3 * 256> t{};
    auto both = [&](int single, int lead, int trail, Cell c) {
        t[static_cast<std::size_t>(single)] = c;
        t[static_cast<std::size_t>(CellIndex(lead, trail))] = c;
    };
    for (const char c : kMarksInOrder) {
        if (c > 0x20) {
            t[static_cast<std::size_t>(c)] = Simple(MarkWeight(c), kTerNormal);
        }
    }
    both(0x20, 0x81, 0x40, Simple(kPriSpace, kTerNormal));     // blank, full-width blank
    t[CellIndex(0x81, 0x45)] = Simple(kPriDot, kTerNormal);    // ・
    t[0xA5] = Simple(kPriDot, kTerHalf);                       // ･
    t[CellIndex(0x81, 0x5B)] = Simple(kPriChoon, kTerNormal);  // ー, unless after a kana
    t[0xB0] = Simple(kPriChoon, kTerHalf);                     // ｰ, which never takes a vowel
    for (int d = 0; d < 10; ++d) {
        both(0x30 + d, 0x82, 0x4F + d, Simple(kPriDigit0 + d, kTerNormal));
    }
    for (int l = 0; l < 26; ++l) {
        both(0x41 + l, 0x82, 0x60 + l,
             Simple(kPriLetterA + l, l == 'W' - 'A' ? kTerHalf : kTerUpper));
        both(0x61 + l, 0x82, 0x81 + l, Simple(kPriLetterA + l, kTerNormal));
    }
    for (std::size_t k = 0; k < kHiragana.size(); ++k) {
        t[CellIndex(0x82, 0x9F + static_cast<int>(k))] = KanaCell(kHiragana[k]);
        // Katakana from 0x8340, with no character at 0x837F.
        const int trail = 0x40 + static_cast<int>(k);
        t[CellIndex(0x83, trail < 0x7F ? trail : trail + 1)] = KanaCell(kHiragana[k]);
    }
    t[CellIndex(0x83, 0x94)] = KanaCell({U, Form::Voiced});  // ヴ
    t[CellIndex(0x83, 0x95)] = KanaCell({Ka, Form::Small});  // ヵ
    t[CellIndex(0x83, 0x96)] = KanaCell({Ke, Form::Small});  // ヶ
    // Half-width katakana: ｦ, the small ones, then ｱ to ﾛ in gojūon order, ﾜ, ﾝ and the marks.
    t[0xA6] = KanaCell({Wo, Form::Plain});
    for (int s = A; s <= O; ++s) {
        t[static_cast<std::size_t>(0xA7 + s)] =
            KanaCell({static_cast<std::uint8_t>(s), Form::Small});
    }
    t[0xAC] = KanaCell({Ya, Form::Small});
    t[0xAD] = KanaCell({Yu, Form::Small});
    t[0xAE] = KanaCell({Yo, Form::Small});
    t[0xAF] = KanaCell({Tsu, Form::Small});
    for (int s = A; s <= Ro; ++s) {
        t[static_cast<std::size_t>(0xB1 + s)] =
            KanaCell({static_cast<std::uint8_t>(s), Form::Plain});
    }
    t[0xDC] = KanaCell({Wa, Form::Plain});
    t[0xDD] = KanaCell({N, Form::Plain});
    Cell dakuten;  // ﾞ and ﾟ: a mark of their own, without primary
    dakuten.s1 = kSecDakuten;
    dakuten.t1 = kTerHalf;
    t[0xDE] = dakuten;
    Cell handakuten = dakuten;
    handakuten.s1 = kSecHandakuten;
    t[0xDF] = handakuten;
    return t;
}();

constexpr bool IsLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The kanji of JIS X 0208: the collation orders level 1 (0x889F 亜 to 0x9872 腕) and level 2
// (0x989F 弌 to 0xEAA4 熙) in their code order, after every kana, so their two bytes serve as
// their primary weight (above every one-byte weight, and never a level separator).
constexpr bool IsJisKanji(unsigned char lead, unsigned char trail) {
    if (trail < 0x40 || trail > 0xFC || trail == 0x7F) {
        return false;
    }
    const int code = lead << 8 | trail;
    return (code >= 0x889F && code <= 0x9872) || (code >= 0x989F && code <= 0xEAA4);
}

}  // namespace

bool AppendReadingKey(QByteArrayView reading, std::string& key) {
    // Each byte of the reading gives at most one primary, one secondary and one tertiary byte,
    // so the key is written in place: primaries straight into key, the other two levels into
    // scratch space until the primaries are known.
    const auto n = static_cast<std::size_t>(reading.size());
    const std::size_t start = key.size();
    constexpr std::size_t kOnStack = 1024;
    std::array<char, 2 * kOnStack> stack;
    std::string heap;
    char* secondaries = stack.data();
    if (n > kOnStack) {
        heap.resize(2 * n);
        secondaries = heap.data();
    }
    char* tertiaries = secondaries + std::max(n, kOnStack);
    key.resize(start + 3 * n + 2);
    char* primary = key.data() + start;
    char* secondary = secondaries;
    char* tertiary = tertiaries;
    const auto* p = reinterpret_cast<const unsigned char*>(reading.data());
    const auto* end = p + n;
    std::uint8_t previousVowel = 0;
    while (p < end) {
        const Cell* cell;
        bool choon = false;
        if (!IsLead(*p)) {
            cell = &kCells[*p];
            ++p;
        } else {
            if (end - p < 2) {
                key.resize(start);
                return false;
            }
            if (IsJisKanji(p[0], p[1])) {
                *primary++ = static_cast<char>(p[0]);
                *primary++ = static_cast<char>(p[1]);
                *secondary++ = static_cast<char>(kSecCommon);
                *tertiary++ = static_cast<char>(kTerNormal);
                previousVowel = 0;
                p += 2;
                continue;
            }
            if (*p > 0x83) {
                key.resize(start);
                return false;
            }
            choon = (p[0] << 8 | p[1]) == kChoonCode;
            cell = &kCells[static_cast<std::size_t>(CellIndex(p[0], p[1]))];
            p += 2;
        }
        if (cell->s1 == 0) {
            key.resize(start);
            return false;
        }
        if (choon && previousVowel != 0) {
            *primary++ = static_cast<char>(previousVowel);
            *secondary++ = static_cast<char>(kSecCommon);
            *tertiary++ = static_cast<char>(kTerAfterKana);
        } else {
            if (cell->p1 != 0) {
                *primary++ = static_cast<char>(cell->p1);
            }
            *secondary++ = static_cast<char>(cell->s1);
            *tertiary++ = static_cast<char>(cell->t1);
            if (cell->s2 != 0) {
                *secondary++ = static_cast<char>(cell->s2);
                *tertiary++ = static_cast<char>(cell->t2);
            }
        }
        previousVowel = cell->vowel;  // none after "ー" itself
    }
    *primary++ = static_cast<char>(kLevelSeparator);
    primary = std::copy(secondaries, secondary, primary);
    *primary++ = static_cast<char>(kLevelSeparator);
    primary = std::copy(tertiaries, tertiary, primary);
    key.resize(static_cast<std::size_t>(primary - key.data()));
    return true;
}

}  // namespace qomvar
