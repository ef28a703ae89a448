// Sha256 on Windows' own CNG (bcrypt.dll), so the .exe needs nothing beside it.
#include <windows.h>
#include <bcrypt.h>

#include "sha256.h"

// Hashes bytes through a CNG algorithm provider and one hash object, both owned by this state. Add
// feeds the current hash object, HexDigest finishes it and puts a new one in its place, and
// Sha256Hex runs both on a single piece.
struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  State() {
    BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    Restart();
  }
  void Restart() {
    if (hash) BCryptDestroyHash(hash);
    hash = nullptr;
    if (algorithm) BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0);
  }
  ~State() {
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
// Defaulted here, where State is complete: unique_ptr needs that to delete it.
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Add(std::string_view bytes) {
  // BCryptHashData takes a ULONG length: a larger piece goes in parts.
  while (!bytes.empty()) {
    const std::size_t part = std::min<std::size_t>(bytes.size(), 1u << 30);
    BCryptHashData(state_->hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), static_cast<ULONG>(part), 0);
    bytes.remove_prefix(part);
  }
}

std::string Sha256::HexDigest() {
  unsigned char digest[32] = {};
  BCryptFinishHash(state_->hash, digest, sizeof digest, 0);
  // A finished CNG hash takes no more data, so the next digest needs a new one.
  state_->Restart();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char value : digest) {
    // High half first: 0xA7 gives "a7".
    out += kHex[value >> 4];
    out += kHex[value & 15];
  }
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 digest;
  digest.Add(bytes);
  return digest.HexDigest();
}
