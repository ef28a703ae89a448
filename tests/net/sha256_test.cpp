// SHA-256 against the published test vectors, given whole and in uneven pieces.
#include "sha256.h"

#include <gtest/gtest.h>

namespace {

// Checks the one-call digest against known values, from empty input to a million bytes, then uses
// that same call as the measure for a digest fed piece by piece.
TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, PiecesGiveTheSameDigest) {
  std::string bytes;
  // The cast keeps the low 8 bits, so the values wrap and zero and high bytes occur: 37 × 7 = 259
  // gives 3.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  // SHA-256 works on blocks of 64 bytes, so 63, 64 and 65 end just before, on and just after a
  // block's edge.
  for (std::size_t step : {1u, 3u, 63u, 64u, 65u, 200u}) {
    Sha256 digest;
    // substr cuts the last piece short: at step 65 it starts at 975 and holds 25 bytes.
    for (std::size_t at = 0; at < bytes.size(); at += step) digest.Add(std::string_view(bytes).substr(at, step));
    EXPECT_EQ(digest.HexDigest(), Sha256Hex(bytes)) << step;
  }
}

}  // namespace
