// SPDX-License-Identifier: MIT
#include "app/password.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "os/secretwipe.h"
#include "phonebook/sjis.h"

namespace qomvar {
namespace {

constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;  // 16
constexpr std::size_t kTagBytes = 16;
// Neither limit is written into the check value, so changing one under the same prefix would stop
// stored values from matching.
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 64u * 1024u * 1024u;
const QByteArray kPrefix = QByteArrayLiteral("$1");
constexpr qsizetype kEncodedLength = 45;  // "$1" + 43 characters for 32 bytes
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

void EnsureSodium() {
    // sodium_init() returns 1 when the library is already set up, so calling this repeatedly is
    // harmless.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

// The password's bytes in a buffer of their own, wiped (and shown to the observer) before it
// is freed.
class SecretBytes {
  public:
    SecretBytes(QByteArray bytes, const WipedBuffer& wiped)
        : bytes_(std::move(bytes)), wiped_(wiped) {}
    ~SecretBytes() {
        QByteArray observed = bytes_;  // shares the buffer, so that it outlives the wipe
        WipeBytes(bytes_);
        if (wiped_) {
            wiped_(QByteArrayView(observed.constData(), observed.capacity()));
        }
        WipeBytes(observed);
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const QByteArray& Bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
    // Only a reference: the function must outlive this object. A default {} argument lasts until
    // the caller's full expression ends, long enough for a local.
    const WipedBuffer& wiped_;
};

std::array<unsigned char, kTagBytes> Tag(const QString& password, const unsigned char* salt,
                                         const WipedBuffer& wiped) {
    EnsureSodium();
    const SecretBytes utf8(password.toUtf8(), wiped);
    std::array<unsigned char, kTagBytes> tag{};
    const int rc = crypto_pwhash(tag.data(), tag.size(), utf8.Bytes().constData(),
                                 static_cast<unsigned long long>(utf8.Bytes().size()), salt,
                                 kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13);
    if (rc != 0) {
        throw std::runtime_error("out of memory deriving the password check value");
    }
    return tag;
}

}  // namespace

QByteArray DeriveCheckValue(const QString& password, const WipedBuffer& wiped) {
    EnsureSodium();
    std::array<unsigned char, kSaltBytes> salt{};
    randombytes_buf(salt.data(), salt.size());
    const auto tag = Tag(password, salt.data(), wiped);
    QByteArray raw(reinterpret_cast<const char*>(salt.data()), kSaltBytes);
    raw.append(reinterpret_cast<const char*>(tag.data()), kTagBytes);
    return kPrefix + raw.toBase64(kBase64);
}

bool IsDerivedCheckValue(const QByteArray& value) {
    if (value.size() != kEncodedLength || !value.startsWith(kPrefix)) {
        return false;
    }
    // fromBase64 by default skips foreign characters instead of failing, so they are refused
    // before decoding.
    for (qsizetype i = kPrefix.size(); i < value.size(); ++i) {
        const char c = value[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return QByteArray::fromBase64(value.sliced(kPrefix.size()), kBase64).size() ==
           static_cast<qsizetype>(kSaltBytes + kTagBytes);
}

bool MatchesCheckValue(const QString& typed, const QByteArray& checkValue,
                       const WipedBuffer& wiped) {
    // Typing nothing never matches, even against a value derived from an empty password.
    if (typed.isEmpty() || checkValue.isEmpty()) {
        return false;
    }
    if (!IsDerivedCheckValue(checkValue)) {
        sjis::Encoded encoded = sjis::Encode(typed);
        // Read before the bytes are moved out; text that Shift-JIS cannot hold must not match by
        // its partial encoding.
        const bool ok = encoded.ok();
        const SecretBytes plain(std::move(encoded.bytes), wiped);
        // The sizes are compared first, because sodium_memcmp reads the same number of bytes from
        // both sides.
        return ok && plain.Bytes().size() == checkValue.size() &&
               sodium_memcmp(plain.Bytes().constData(), checkValue.constData(),
                             static_cast<std::size_t>(checkValue.size())) == 0;
    }
    // The 43 characters decode to 32 bytes: 0 to 15 are the salt, 16 to 31 the tag. salt points
    // into raw, which must stay alive until the comparison.
    const QByteArray raw = QByteArray::fromBase64(checkValue.sliced(kPrefix.size()), kBase64);
    const auto* salt = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto tag = Tag(typed, salt, wiped);
    return sodium_memcmp(tag.data(), salt + kSaltBytes, kTagBytes) == 0;
}

QByteArray StorableCheckValue(const QByteArray& checkValue) {
    if (checkValue.isEmpty() || IsDerivedCheckValue(checkValue)) {
        return checkValue;
    }
    // Decoded from Shift-JIS first, because Tag works on the UTF-8 bytes of the text.
    QString plain = sjis::Decode(checkValue);
    const QByteArray derived = DeriveCheckValue(plain);
    WipeText(plain);
    return derived;
}

}  // namespace qomvar
