// HostOfAddress: the host of the source service's address, which the step 5 page shows as a folder name.
#include "address_host.h"

#include <gtest/gtest.h>

#include <string_view>

#include "settings.h"

namespace {

struct HostCase {
  std::string_view address;
  std::string_view host;
};

TEST(HostOfAddress, TheTextBetweenTheSchemeAndThePath) {
  const HostCase cases[] = {
      {"https://fanblogs.jp", "fanblogs.jp"},
      {"http://mirror.example", "mirror.example"},
      {"https://blog.example.com/", "blog.example.com"},
      {"https://blog.example.com/sub/path", "blog.example.com"},
      {"http://localhost:8080", "localhost:8080"},
      {"https://example.jp?x=1", "example.jp"},
      {"https://example.jp#top", "example.jp"},
      {"example.jp", "example.jp"},
      {"", ""},
      {"https://", ""},
  };
  for (const HostCase& c : cases) EXPECT_EQ(HostOfAddress(c.address), c.host) << c.address;
}

TEST(HostOfAddress, TheConfiguredSourceHostIsTheHostOfTheBaseAddress) {
  // Needed beside the next check, because every string ends with an empty one.
  EXPECT_FALSE(SourceHost.empty());
  EXPECT_TRUE(SourceBaseUrl.ends_with(SourceHost)) << "the base address is scheme and host alone";
}

}  // namespace
