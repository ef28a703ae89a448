// The core's address settings as the pages show and open them.
#pragma once

#include <QString>

#include <string_view>

#include "settings.h"

// The settings are UTF-8 text (plain ASCII addresses in practice).
inline QString SettingText(std::string_view value) {
  return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}
