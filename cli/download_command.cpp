// hakobinger-cli download: every article page of the blog into DIR, as the website downloader lays them out.
#include <iostream>
#include <string>

#include "blog_download.h"
#include "command_options.h"
#include "command_support.h"
#include "download_progress.h"
#include "file_io.h"
#include "number_text.h"
#include "server_silence.h"
#include "terminal.h"

namespace {

void PrintList(std::ostream& out, const std::string& heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out << heading << " " << Grouped(lines.size()) << ":\n";
  for (const std::string& line : lines) out << "  " << line << "\n";
}

// Why the run stopped, in both languages; empty for a whole run.
std::string StopText(const BlogDownloadReport& report, std::uint64_t maxPages) {
  switch (report.stop) {
    case BlogDownloadStop::Whole: return "";
    case BlogDownloadStop::RobotsForbid:
      return "robots.txt（" + report.stopDetail + "）がこのブログのページを禁じています。何も取りません。\n"
             "robots.txt (" + report.stopDetail + ") forbids the blog's pages: nothing is fetched.\n";
    case BlogDownloadStop::RobotsUnreadable:
      return "robots.txt を読めません（" + report.stopDetail + "）。読めるようになるまで、何も取りません。\n"
             "robots.txt cannot be read (" + report.stopDetail + "): nothing is fetched until it can be.\n";
    case BlogDownloadStop::TemplateMissing:
      return "最初の記事ページが MT 形式ではなく HTML でした。手順３ャーのテンプレートの差し替えがまだのようです。\n"
             "差し替えてから、もう一度実行してください。\n"
             "The first article pages are HTML, not MT entries: the template swap of step 3 is missing.\n"
             "Put the export template in place (hakobinger-cli template), then run this again.\n";
    case BlogDownloadStop::PageLimit:
      return "--max-pages " + Grouped(maxPages) + " に達しました。もう一度実行すると続きから取ります。\n"
             "Reached --max-pages " + Grouped(maxPages) + ": run again to go on where it stopped.\n";
    case BlogDownloadStop::ConnectionLost: return ServerSilenceText();
    case BlogDownloadStop::StateUnwritable:
      return "DIR に書けません / cannot write in DIR: " + report.stopDetail + "\n";
    case BlogDownloadStop::Interrupted:
      return "中断しました。もう一度実行すると続きから取ります。\n"
             "Interrupted: run again to go on where it stopped.\n";
  }
  return "";
}

}  // namespace

int RunDownload(const CommandWords& words) {
  if (words.operands.empty() || words.operands.size() > 2)
    return UsageError("ブログのアドレスを一つと、フォルダを一つまで書いてください", "download takes BLOG_URL and at most one DIR");
  const std::optional<BlogScope> scope = BlogScope::FromBlogUrl(words.operands[0]);
  if (!scope)
    return UsageError("BLOG_URL には http:// か https:// のブログのアドレスを書いてください（例: https://fanblogs.jp/BLOGID/）: " +
                          words.operands[0],
                      "BLOG_URL must be the blog's http:// or https:// address with its path, e.g. "
                      "https://fanblogs.jp/BLOGID/: " + words.operands[0]);
  BlogDownloadOptions options;
  options.folder = PathFromUtf8(words.operands.size() > 1 ? words.operands[1] : ".");
  if (const std::uint64_t pages = words.Count("--max-pages")) options.maxPages = pages;
  if (const std::optional<std::string> wait = words.Last("--wait"))
    options.polite.wait = std::chrono::milliseconds(static_cast<long long>(SecondsOf(*wait).value_or(1) * 1000.0));

  std::cout << "ダウンロード / downloading " << scope->Top().Text() << " -> " << PathToUtf8(options.folder) << "\n"
            << std::flush;
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  const BlogDownloadReport report = DownloadBlog(*scope, *client, options, std::cout, StandardOutputIsTerminal());

  std::ostream& out = report.whole() ? std::cout : std::cerr;
  std::cout << "記事ページ / article pages: 保存 / saved " << Grouped(report.saved) << "、既存 / already there "
            << Grouped(report.alreadyThere) << "（" << SizeText(report.bytes) << "）\n"
            << "読んだほかのページ / other pages read: " << Grouped(report.pagesRead) << "\n"
            << "リクエスト / requests: " << Grouped(report.requests) << "\n";
  if (report.crawlDelay)
    std::cout << "robots.txt の Crawl-delay / robots.txt's Crawl-delay: " << *report.crawlDelay << " s\n";
  std::cout << std::flush;
  PrintList(out, "MT 形式でない記事ページ / article pages that are not MT entries", report.notMtEntries);
  if (!report.notMtEntries.empty() && report.stop != BlogDownloadStop::TemplateMissing)
    out << "  テンプレートを差し替えてから、もう一度実行してください。 / Put the export template in place and run again.\n";
  PrintList(out, "保存できなかった記事ページ / article pages not saved", report.articleFailures);
  PrintList(out, "読めなかったページ / pages that could not be read", report.pageFailures);
  out << StopText(report, options.maxPages);
  if (report.whole())
    std::cout << "次は / next: hakobinger-cli merge " << PathToUtf8(options.folder) << "\n";
  out << std::flush;
  const int status = FinishStandardOutput();
  return report.whole() ? status : kExitFailed;
}
