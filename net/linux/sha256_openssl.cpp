// Sha256 on OpenSSL's libcrypto, which libcurl brings already and which uses the processor's SHA instructions.
#include <openssl/evp.h>

#include "sha256.h"

// Computes SHA-256 over bytes added in pieces, with one OpenSSL context that State starts, Add
// feeds, and HexDigest finishes and starts again. A moved-from Sha256 has no State and must not be
// used until it is assigned a new one.
struct Sha256::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  State() { EVP_DigestInit_ex(context, EVP_sha256(), nullptr); }
  ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr can delete State only where the type is complete.
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Add(std::string_view bytes) { EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()); }

std::string Sha256::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_DigestFinal_ex(state_->context, digest, &size);
  // A finished context takes no more data until it is started again. FileSink::Restart relies on
  // this to drop the bytes of an earlier try.
  EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // The high four bits go first: byte 0xA3 becomes "a3".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 digest;
  digest.Add(bytes);
  return digest.HexDigest();
}
