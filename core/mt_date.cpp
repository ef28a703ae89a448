// The DATE read digit by digit and checked against its month's days (leap years included); AM and PM turned into 24 hours.
#include "mt_date.h"

#include "text_toolkit.h"

namespace {

// The number of the digits at text[at, at + count), or -1 when any of them is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  const auto value = DecimalNumber(text.substr(at, count));
  return value ? static_cast<int>(*value) : -1;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::uint64_t> ParseMtDate(std::string_view value) {
  constexpr std::size_t kLength = 19;  // "MM/DD/YYYY hh:mm:ss"
  if (value.size() != kLength && value.size() != kLength + 3) return std::nullopt;
  if (value[2] != '/' || value[5] != '/' || value[10] != ' ' || value[13] != ':' || value[16] != ':') return std::nullopt;
  const int month = Digits(value, 0, 2), day = Digits(value, 3, 2), year = Digits(value, 6, 4);
  int hour = Digits(value, 11, 2);
  const int minute = Digits(value, 14, 2), second = Digits(value, 17, 2);
  if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(month, year)) return std::nullopt;
  if (minute < 0 || minute > 59 || second < 0 || second > 59 || hour < 0) return std::nullopt;
  if (value.size() == kLength) {
    if (hour > 23) return std::nullopt;
  } else {
    const std::string_view half = value.substr(kLength);
    if ((half != " AM" && half != " PM") || hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (half == " PM" ? 12 : 0);
  }
  return ((((static_cast<std::uint64_t>(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}
