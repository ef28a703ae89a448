// Sha256: the SHA-256 digest of bytes given piece by piece, for the download manifest's check of each file; the system's own (OpenSSL, CNG).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void Add(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits; the object starts afresh after it.
  std::string HexDigest();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

std::string Sha256Hex(std::string_view bytes);
