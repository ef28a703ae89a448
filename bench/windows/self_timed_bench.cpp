// The Windows build's benchmarks, timed by themselves (mingw has no Google Benchmark): the merge against a
// plain concatenation of the same pages, and the FC2 export against MultiByteToWideChar + WideCharToMultiByte
// over the whole file, each pair in the same run; the ratio is the project's speed over the baseline's.
//
// self_timed_bench [PAGES]   a generated blog of PAGES pages (default 2000, about 40 MB)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "file_io.h"
#include "final_export.h"
#include "settings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
constexpr std::size_t kPageSize = 20 * 1024;
constexpr std::size_t kBlock = 256 * 1024;

std::string ShiftJis(const wchar_t* text) {
  const int length = WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(932, 0, text, -1, bytes.data(), length, nullptr, nullptr);
  bytes.pop_back();  // the NUL
  return bytes;
}

// One article page as the export template renders it: MT fields, Japanese paragraphs, images from
// the root of the service and absolute links; every third page with LF line ends.
std::string ArticlePage(std::size_t number) {
  static const std::vector<std::string> paragraphs = {
      ShiftJis(L"今日は近所の公園で桜が満開でした。写真をたくさん撮ったので、少しずつ載せていきますね。"),
      ShiftJis(L"ソフトの表示が変わってしまい、設定を見直すのに一時間もかかりました。申し訳ないです。"),
      ShiftJis(L"ファンブログの皆さん、いつもコメントありがとうございます！とても励みになっています。"),
      ShiftJis(L"晩ご飯は肉じゃがと味噌汁、それから冷奴。シンプルだけど、これが一番落ち着くんです。"),
  };
  const std::string eol = number % 3 == 2 ? "\n" : "\r\n";
  std::string page = "AUTHOR: ponsuke" + eol + "TITLE: " + ShiftJis(L"日記 その") + std::to_string(number) + eol +
                     "DATE: 04/01/2012 12:00:00" + eol + "-----" + eol + "BODY:" + eol;
  for (std::size_t i = 0; page.size() < kPageSize; ++i) {
    page += "<p>" + paragraphs[(number + i) % paragraphs.size()] + "</p>" + eol;
    if (i % 3 == 0)
      page += "<div class=\"photo\"><img src=\"/fanblog/img/" + std::to_string(number) + "_" + std::to_string(i) +
              ".jpg\" alt=\"\" width=\"320\"></div>" + eol;
    if (i % 5 == 1)
      page += "<a href=\"https://fanblogs.jp/ponsuke/archive/" + std::to_string(i) + "/0\">" + ShiftJis(L"前の記事") +
              "</a><img src='/emoji/smile.gif'>" + eol;
  }
  return page + "-----" + eol + "--------" + eol;
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
  OutputFile out;
  if (!out.Open(path) || !out.Write(bytes) || !out.Close()) throw std::runtime_error("cannot write " + path.string());
}

HANDLE OpenOrThrow(const fs::path& path, bool forWriting) {
  HANDLE handle = CreateFileW(path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, nullptr,
                              forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  return handle;
}

void WriteAll(HANDLE file, const char* data, std::size_t size) {
  DWORD written = 0;
  if (!WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) || written != size)
    throw std::runtime_error("write failed");
}

// The baseline of the merge: every page's bytes appended to one file, in blocks, nothing looked at.
void Concatenate(const std::vector<fs::path>& pages, const fs::path& into) {
  HANDLE out = OpenOrThrow(into, true);
  std::vector<char> block(kBlock);
  std::vector<char> pending;
  pending.reserve(kBlock);
  for (const fs::path& page : pages) {
    HANDLE in = OpenOrThrow(page, false);
    for (DWORD got = 0; ReadFile(in, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0;) {
      if (pending.size() + got > kBlock) {
        WriteAll(out, pending.data(), pending.size());
        pending.clear();
      }
      pending.insert(pending.end(), block.data(), block.data() + got);
    }
    CloseHandle(in);
  }
  WriteAll(out, pending.data(), pending.size());
  CloseHandle(out);
}

// The baseline of the FC2 export: the whole file through the system's two conversions at once.
void ConvertWhole(const fs::path& from, const fs::path& into) {
  HANDLE in = OpenOrThrow(from, false);
  LARGE_INTEGER size{};
  GetFileSizeEx(in, &size);
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  for (std::size_t done = 0; done < bytes.size(); done += got) {
    if (!ReadFile(in, bytes.data() + done, static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30)),
                  &got, nullptr) || got == 0)
      throw std::runtime_error("read failed");
  }
  CloseHandle(in);
  const int count = static_cast<int>(bytes.size());
  std::wstring wide(bytes.size(), L'\0');
  const int units = MultiByteToWideChar(932, 0, bytes.data(), count, wide.data(), count);
  std::string utf8(static_cast<std::size_t>(units) * 3, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), units * 3, nullptr, nullptr);
  HANDLE out = OpenOrThrow(into, true);
  WriteAll(out, utf8.data(), static_cast<std::size_t>(length));
  CloseHandle(out);
}

// The best of kRounds runs, in seconds: the least disturbed by the rest of the machine.
double BestSeconds(const std::function<void()>& run) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void Report(const char* what, double megabytes, double ours, const char* baselineName, double baseline, double goal) {
  std::printf("%-10s %8.1f MB/s   %-38s %8.1f MB/s   ratio %.2f (goal %.1f)\n", what, megabytes / ours, baselineName,
              megabytes / baseline, baseline / ours, goal);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t pages = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
  const fs::path dir = fs::temp_directory_path() / ("hakobinger-bench-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(dir);
  fs::current_path(dir);
  std::vector<fs::path> pagePaths;
  std::vector<std::string> drop;
  std::size_t bytes = 0;
  for (std::size_t n = 1; n <= pages; ++n) {
    const fs::path page = dir / "archive" / std::to_string(n) / "0";
    fs::create_directories(page.parent_path());
    const std::string text = ArticlePage(n);
    WriteWhole(page, text);
    bytes += text.size();
    pagePaths.push_back(page);
    drop.push_back(PathToUtf8(page));
  }
  ArchivePageList list;
  list.AddDroppedPaths(drop);
  const double megabytes = static_cast<double>(bytes) / (1 << 20);
  std::printf("%zu pages, %.1f MB, best of %d runs each\n", pages, megabytes, kRounds);

  const double merge = BestSeconds([&] {
    if (MergeArchivePages(list, SourceBaseUrl).outcome != MergeOutcome::Merged) throw std::runtime_error("merge failed");
  });
  const double concatenation = BestSeconds([&] { Concatenate(pagePaths, dir / "concatenated.txt"); });
  Report("merge", megabytes, merge, "plain concatenation of the pages", concatenation, 0.7);

  const fs::path merged = dir / PathFromUtf8(MergedFileName);
  const double mergedMegabytes = static_cast<double>(fs::file_size(merged)) / (1 << 20);
  const double fc2 = BestSeconds([] {
    if (ExportForTarget(1).outcome != ExportOutcome::Exported) throw std::runtime_error("export failed");
  });
  const double whole = BestSeconds([&] { ConvertWhole(merged, dir / "converted.txt"); });
  Report("FC2 export", mergedMegabytes, fc2, "MultiByteToWideChar + WideCharToMultiByte", whole, 0.8);

  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
