// Each standard stream looked at once: a console handle gets a Utf16ConsoleBuffer on WriteConsoleW, a pipe or a file binary mode.
#include "windows_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "windows_text.h"

namespace {

constexpr std::size_t kFlushBytes = 4096;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// WriteConsoleW in pieces it takes.
Utf16ConsoleBuffer::Writer ConsoleWriter(HANDLE console) {
  return [console](std::wstring_view text) {
    for (std::size_t done = 0; done < text.size();) {
      DWORD written = 0;
      const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
      if (!WriteConsoleW(console, text.data() + done, count, &written, nullptr) || written == 0) return false;
      done += written;
    }
    return true;
  };
}

}  // namespace

Utf16ConsoleBuffer::int_type Utf16ConsoleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (pending_.size() >= kFlushBytes && !WriteWhole()) return traits_type::eof();
  return c;
}

std::streamsize Utf16ConsoleBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kFlushBytes && !WriteWhole()) return 0;
  return count;
}

int Utf16ConsoleBuffer::sync() { return WriteWhole() ? 0 : -1; }

std::size_t Utf16ConsoleBuffer::WholeEnd() const {
  std::size_t start = pending_.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    const auto b = static_cast<unsigned char>(pending_[start - 1]);
    if ((b & 0xC0) != 0x80) {
      const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      return pending_.size() - (start - 1) >= length ? pending_.size() : start - 1;
    }
    --start;
  }
  return pending_.size();  // no lead byte near the end: nothing worth waiting for
}

bool Utf16ConsoleBuffer::WriteWhole() {
  const std::size_t end = WholeEnd();
  const std::wstring text = WideFromUtf8(std::string_view(pending_).substr(0, end));
  pending_.erase(0, end);
  return text.empty() || writer_(text);
}

struct WindowsStandardStreams::Consoles {
  std::unique_ptr<Utf16ConsoleBuffer> out;
  std::unique_ptr<Utf16ConsoleBuffer> err;
  std::streambuf* previousOut = nullptr;
  std::streambuf* previousErr = nullptr;
};

WindowsStandardStreams::WindowsStandardStreams() : consoles_(std::make_unique<Consoles>()) {
  // Not a console: the bytes as they are, "\n" staying "\n", as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);  // a paths list read as it is: no CR LF folding, no end at 0x1A
  if (HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); IsConsole(out)) {
    consoles_->out = std::make_unique<Utf16ConsoleBuffer>(ConsoleWriter(out));
    consoles_->previousOut = std::cout.rdbuf(consoles_->out.get());
  }
  if (HANDLE err = GetStdHandle(STD_ERROR_HANDLE); IsConsole(err)) {
    consoles_->err = std::make_unique<Utf16ConsoleBuffer>(ConsoleWriter(err));
    consoles_->previousErr = std::cerr.rdbuf(consoles_->err.get());
  }
}

WindowsStandardStreams::~WindowsStandardStreams() {
  std::cout.flush();
  std::cerr.flush();
  if (consoles_->out) std::cout.rdbuf(consoles_->previousOut);
  if (consoles_->err) std::cerr.rdbuf(consoles_->previousErr);
}
