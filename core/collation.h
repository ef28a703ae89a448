// The list order's collation: whole names compared as text under the user's locale, letter case ignored.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Each system has its own implementation (icu/collation.cpp, win32/collation.cpp). Digits compare
// one by one as characters, never as numbers: 1000\0 comes before 128\0.
class Collation {
 public:
  Collation();
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // What a UTF-8 name is compared by; made once per name, so comparing stays cheap.
  std::string KeyOf(std::string_view utf8Name) const;
  // Whether the name of key a sorts before the name of key b.
  bool Less(const std::string& a, const std::string& b) const;

 private:
  struct System;
  std::unique_ptr<System> system_;
};
