// hakobinger-cli download: every article page of the blog into DIR, as the website downloader lays them out.
#include <iostream>
#include <string>

#include "blog_download.h"
#include "command_options.h"
#include "command_support.h"
#include "download_progress.h"
#include "file_io.h"
#include "interrupt_cleanup.h"
#include "number_text.h"
#include "polite_environment.h"
#include "server_silence.h"
#include "shell_words.h"
#include "terminal.h"

namespace {

// Checks the words of the download command, fills in the run's options, lets DownloadBlog do the
// work and turns its report into a summary and an exit status. The counts always go to standard
// output, while the lists and the stop reason go there only after a whole run and to standard
// error otherwise. StopText words the reason for stopping, and PrintList prints a counted heading
// with its lines, or nothing at all for an empty list. An interrupted run still prints its summary
// before the process is ended as interrupted.
void PrintList(std::ostream& out, const std::string& heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out << heading << " " << Grouped(lines.size()) << ":\n";
  for (const std::string& line : lines) out << "  " << line << "\n";
}

// Why the run stopped, in both languages; empty for a whole run.
std::string StopText(const BlogDownloadReport& report, std::uint64_t maxPages, const std::string& again) {
  // There is no default case, so a compiler that warns about unhandled enumerators will point here
  // when a stop reason is added. The return after the switch serves a value that no case names.
  switch (report.stop) {
    case BlogDownloadStop::Whole: return "";
    case BlogDownloadStop::RobotsForbid:
      return "robots.txt（" + report.stopDetail + "）がこのブログのページを禁じています。何も取りません。\n"
             "robots.txt (" + report.stopDetail + ") forbids the blog's pages: nothing is fetched.\n";
    case BlogDownloadStop::RobotsUnreadable:
      return "robots.txt を読めません（" + report.stopDetail + "）。読めるようになるまで、何も取りません。\n"
             "robots.txt cannot be read (" + report.stopDetail + "): nothing is fetched until it can be.\n";
    case BlogDownloadStop::HostSilent:
      return "ブログのサーバーが応えません（" + report.stopDetail + "）。何も取りませんでした。アドレスとネットワークを確かめて、もう一度実行してください。\n"
             "The blog's server did not answer (" + report.stopDetail + "): nothing was fetched. Check the address and the network, then run this again.\n";
    case BlogDownloadStop::TemplateMissing:
      return "最初の記事ページが MT 形式ではなく HTML でした。手順３ャーのテンプレートの差し替えがまだのようです。\n"
             "差し替えてから、もう一度実行してください。\n"
             "The first article pages are HTML, not MT entries: the template swap of step 3 is missing.\n"
             "Put the export template in place (hakobinger-cli template), then run this again.\n";
    case BlogDownloadStop::PageLimit:
      // maxPages is the limit the run really used, so the built-in default is reported in the same
      // way when --max-pages was not given.
      return "--max-pages " + Grouped(maxPages) + " に達しました。もう一度実行すると続きから取ります。\n"
             "Reached --max-pages " + Grouped(maxPages) + ": run again to go on where it stopped.\n";
    case BlogDownloadStop::ConnectionLost: return ServerSilenceText();
    case BlogDownloadStop::StateUnwritable:
      return "DIR に書けません / cannot write in DIR: " + report.stopDetail + "\n"
             "直してから同じコマンドを実行すると、続きから取ります。 / Once that is mended, the same command goes on where it stopped.\n";
    case BlogDownloadStop::NoArticles:
      return "ブログのページに記事へのリンクが一つもありません。ブログ ID を確かめてください。\n"
             "The blog's pages link to no article at all: check the blog ID in the address.\n";
    case BlogDownloadStop::QueueFull:
      return "取るアドレスが " + Grouped(kMostQueuedAddresses) + " を超えました。ブログのページが限りなくアドレスを作っています。止めます。\n"
             "More than " + Grouped(kMostQueuedAddresses) + " addresses are waiting: the blog's pages make up addresses without end. Stopped.\n";
    case BlogDownloadStop::CrawlDelayTooLong:
      return "robots.txt（" + report.stopDetail + "）の Crawl-delay が " + std::to_string(static_cast<int>(kLongestCrawlDelaySeconds)) +
             " 秒を超えています。それでは何日もかかるので、何も取りません。\n"
             "robots.txt (" + report.stopDetail + ") asks for a Crawl-delay over " +
             std::to_string(static_cast<int>(kLongestCrawlDelaySeconds)) + " s, which would take days: nothing is fetched.\n";
    case BlogDownloadStop::FolderBusy: return "hakobinger-cli: " + report.stopDetail + "\n";
    case BlogDownloadStop::Interrupted:
      return "中断しました。同じコマンドを実行すると、続きから取ります: " + again + "\n"
             "Interrupted. The same command goes on where it stopped: " + again + "\n";
  }
  return "";
}

}  // namespace

int RunDownload(const CommandWords& words) {
  if (words.operands.empty() || words.operands.size() > 2)
    return UsageError("ブログのアドレスを一つと、フォルダを一つまで書いてください", "download takes BLOG_URL and at most one DIR");
  const std::string& url = words.operands[0];
  const std::optional<BlogScope> scope = BlogScope::FromBlogUrl(url);
  if (!scope) {
    // A wrong address is refused rather than corrected. When a top address can be worked out from
    // it, the error shows that address for the user to type; otherwise the general form is
    // explained.
    if (const std::optional<std::string> top = BlogScope::TopAddressOf(url))
      return UsageError("BLOG_URL にはブログのトップのアドレスを書いてください（記事やほかのページのアドレスではなく）: " + *top,
                        "BLOG_URL must be the blog's top address, not an article's or another page's: " + *top);
    return UsageError("BLOG_URL には http:// か https:// のブログのアドレスを書いてください（例: https://fanblogs.jp/BLOGID/）: " + url,
                      "BLOG_URL must be the blog's http:// or https:// address with its path, e.g. "
                      "https://fanblogs.jp/BLOGID/: " + url);
  }
  BlogDownloadOptions options;
  // The word is kept as typed beside the converted path, because the command suggested for the
  // next run is built from it.
  const std::string folderWord = words.operands.size() > 1 ? words.operands[1] : ".";
  options.folder = PathFromUtf8(folderWord);
  // A count of 0 leaves the default in options.maxPages, so 0 never means "fetch nothing".
  if (const std::uint64_t pages = words.Count("--max-pages")) options.maxPages = pages;
  // The presence of the option decides, not its value, so --wait 0 really sets a wait of zero.
  // Seconds become whole milliseconds with any remainder cut off: 1.5 gives 1500.
  if (const std::optional<std::string> wait = words.Last("--wait"))
    options.polite.wait = std::chrono::milliseconds(static_cast<long long>(SecondsOf(*wait).value_or(1) * 1000.0));
  options.refresh = words.Has("--refresh");
  // Has to follow the reading of --wait: if it ran earlier, the option would overwrite any wait it
  // had set.
  ApplyPaceFromEnvironment(options.polite);

  std::cout << "ダウンロード / downloading " << scope->Top().Text() << " -> " << PathToUtf8(options.folder) << "\n"
            << std::flush;
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  // Ctrl+C stops the run between two requests, for the summary so far.
  const InterruptDeferral deferral;
  // The run asks this function whether to stop. The deferral above stays in scope until
  // RunDownload returns, so it covers the summary as well as the download.
  options.stopRequested = InterruptRequested;
  const BlogDownloadReport report = DownloadBlog(*scope, *client, options, std::cout, StandardOutputIsTerminal());

  std::ostream& out = report.whole() ? std::cout : std::cerr;
  std::cout << "記事ページ / article pages: 保存 / saved " << Grouped(report.saved) << "（うち新しい記事 / new "
            << Grouped(report.newArticles) << "）、既存 / already there " << Grouped(report.alreadyThere) << "（"
            << SizeText(report.bytes) << "）\n"
            << "読んだ一覧のページ / listing pages read: " << Grouped(report.pagesRead) << "\n"
            << "リクエスト / requests: " << Grouped(report.requests) << "\n";
  if (report.crawlDelay)
    std::cout << "robots.txt の Crawl-delay / robots.txt's Crawl-delay: " << *report.crawlDelay << " s\n";
  // Pushes the counts out before anything goes to out, which may be standard error; on a shared
  // terminal the lists could otherwise appear above the counts.
  std::cout << std::flush;
  PrintList(out, "MT 形式でない記事ページ / article pages that are not MT entries", report.notMtEntries);
  // For TemplateMissing the stop text below already tells the user to put the template in place,
  // so the hint is left out here.
  if (!report.notMtEntries.empty() && report.stop != BlogDownloadStop::TemplateMissing)
    out << "  テンプレートを差し替えてから、もう一度実行してください。 / Put the export template in place and run again.\n";
  PrintList(out, "保存できなかった記事ページ / article pages not saved", report.articleFailures);
  PrintList(out, "読めなかったページ / pages that could not be read", report.pageFailures);
  std::string again = "hakobinger-cli download " + ShellWord(scope->Top().Text()) + " " + ShellWord(folderWord);
  // Repeated because without it the suggested command would not fetch the saved article pages
  // again.
  if (options.refresh) again += " --refresh";
  out << StopText(report, options.maxPages, again);
  // The merge is suggested only after a whole run, since merging earlier would leave out articles
  // not yet fetched.
  if (report.whole()) {
    // The blog's own folder: the journal beside its pages is no page of the merge's.
    const std::filesystem::path blogFolder = BlogJournalPath(*scope, options.folder).parent_path();
    std::cout << "次は / next: hakobinger-cli merge " << ShellWord(PathToUtf8(blogFolder)) << "\n";
  }
  out << std::flush;
  // Called for a failed run too, so that a summary that could not be written is reported. It must
  // come before EndAsInterrupted, while there is still a chance to flush.
  const int status = FinishStandardOutput();
  if (report.stop == BlogDownloadStop::Interrupted) {
    std::cerr << std::flush;
    EndAsInterrupted();
  }
  // A whole run can still fail here through status, when standard output could not be written. A
  // run that is not whole makes kExitFailed however well the output went.
  return report.whole() ? status : kExitFailed;
}
