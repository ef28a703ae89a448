// ParseMtDate: the DATE form MM/DD/YYYY hh:mm:ss with an optional AM/PM, and only real moments.
#include "mt_date.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A moment is the decimal number YYYYMMDDhhmmss on the 24-hour clock, so 04/01/2012 12:00:00 is
// 20120401120000. Zero is free to mark a refusal because month 00 and day 00 are refused.
struct DateCase {
  const char* value;
  std::uint64_t moment;  // 0: not a date
};

// With AM or PM the hour runs from 01 to 12: 12 AM becomes 00, 12 PM stays 12 and 01 PM becomes
// 13. The marker needs capitals and a space before it. 1900 has no 29 February, while 2000,
// divisible by 400, has one.
const std::vector<DateCase> kDates = {
    {"04/01/2012 12:00:00", 20120401120000},
    {"12/31/1999 23:59:59", 19991231235959},
    {"02/29/2012 00:00:00", 20120229000000},
    {"02/29/2000 00:00:00", 20000229000000},
    {"01/01/2012 12:00:00 AM", 20120101000000},
    {"01/01/2012 12:30:00 PM", 20120101123000},
    {"01/01/2012 01:30:00 PM", 20120101133000},
    {"02/29/1900 00:00:00", 0},
    {"02/30/2012 00:00:00", 0},
    {"04/31/2012 00:00:00", 0},
    {"13/01/2012 00:00:00", 0},
    {"00/01/2012 00:00:00", 0},
    {"01/00/2012 00:00:00", 0},
    {"01/01/0000 00:00:00", 0},
    {"01/01/2012 24:00:00", 0},
    {"01/01/2012 23:60:00", 0},
    {"01/01/2012 23:00:60", 0},
    {"01/01/2012 00:00:00 AM", 0},
    {"01/01/2012 13:00:00 PM", 0},
    {"01/01/2012 01:00:00 pm", 0},
    {"01/01/2012 01:00:00PM", 0},
    {"1/1/2012 01:00:00", 0},
    {"01/01/2012 12:00", 0},
    {"2012/01/01 12:00:00", 0},
    {"01-01-2012 12:00:00", 0},
    {"01/01/2012T12:00:00", 0},
    {"０1/01/2012 12:00:00", 0},
    {"", 0},
};

TEST(ParseMtDate, TakesOnlyTheFormAndRealMoments) {
  for (const DateCase& c : kDates) {
    const std::optional<std::uint64_t> moment = ParseMtDate(c.value);
    if (c.moment) EXPECT_EQ(moment, c.moment) << c.value;
    else EXPECT_FALSE(moment) << c.value;
  }
}

// Plain number order has to be time order, also across the year's end and noon: 20111231235959 is
// below 20120101000000, and 115959 is below 120000.
TEST(ParseMtDate, MomentsSortAsTheyHappen) {
  EXPECT_LT(*ParseMtDate("12/31/2011 11:59:59 PM"), *ParseMtDate("01/01/2012 12:00:00 AM"));
  EXPECT_LT(*ParseMtDate("01/01/2012 11:59:59 AM"), *ParseMtDate("01/01/2012 12:00:00 PM"));
}

}  // namespace
