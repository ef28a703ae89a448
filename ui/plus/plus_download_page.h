// The first page of ハコビンガー＋: the blog's articles downloaded into a folder beside the program's files, then merged.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "background_job.h"
#include "blog_download.h"
#include "page_form.h"

// The folder, in the working folder, that the articles go to as `download` lays them out.
inline constexpr std::string_view kDownloadFolderName = "ダウンロード";

class PlusDownloadPage final : public PageForm {
 public:
  explicit PlusDownloadPage(PageView& view) : PageForm(PageId::PlusDownload, view) {}
  ~PlusDownloadPage() override;

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;
  void Tick() override;
  void CloseRequested() override;

  void Command1Click();  // 開始
  void Command2Click();  // 中断
  void Command3Click();  // パイルダー・オン！
  void Command4Click();  // 終わりャー
  void Command5Click();  // 画像を移すへ

  // The waits between requests; a test's own server needs none.
  void SetPoliteOptions(const PoliteOptions& polite) { polite_ = polite; }
  bool JobRunning() const { return job_.Running(); }
  // scheme://host[:port] of the blog last started, which the merge joins root-relative addresses to; empty before.
  std::string ServiceBase() const;

 private:
  struct Snapshot {
    DownloadTally articles;
    std::uint64_t found = 0;
    std::optional<BlogDownloadReport> report;
  };

  void Finish(const BlogDownloadReport& report);
  void SetJobControls(bool running);

  PoliteOptions polite_;
  std::optional<BlogScope> blog_;     // the blog of the last start
  std::chrono::steady_clock::time_point started_{};
  BackgroundJob job_;
  std::mutex mutex_;
  Snapshot snapshot_;                 // written by the job, read at each tick
};
