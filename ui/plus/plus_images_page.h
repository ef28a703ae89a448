// The second page of ハコビンガー＋: the merged file's images fetched into one flat folder, then the import file pointed at the uploaded copies.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "background_job.h"
#include "image_download.h"
#include "page_form.h"
#include "target_blog.h"

// The folder, in the working folder, that the images go to, flat, ready for the destination's upload form.
inline constexpr std::string_view kImageFolderName = "画像";

class PlusImagesPage final : public PageForm {
 public:
  explicit PlusImagesPage(PageView& view) : PageForm(PageId::PlusImages, view) {}
  ~PlusImagesPage() override;

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;
  void Tick() override;
  void CloseRequested() override;

  void Command1Click();  // 画像をダウンロード
  void Command2Click();  // 中断
  void Command3Click();  // フォルダを開く
  void Command4Click();  // 書き出し
  void Command5Click();  // 戻る
  void Command6Click();  // 終わりャー

  // The waits between requests; a test's own server needs none.
  void SetPoliteOptions(const PoliteOptions& polite) { polite_ = polite; }
  bool JobRunning() const { return job_.Running(); }

 private:
  // robotsForbade: an image host's robots.txt forbade some of the images.
  void Finish(const ImageDownloadResult& result, bool stopped, bool robotsForbade);
  void SetJobControls(bool running);
  TargetBlog SelectedTarget() const;
  // The source service: the blog's of the download page, else the program's setting.
  std::string SourceBase() const;

  PoliteOptions polite_;
  std::chrono::steady_clock::time_point started_{};
  std::uint64_t total_ = 0;
  BackgroundJob job_;
  std::atomic<std::uint64_t> done_{0};  // images through, counted by the job
  std::mutex mutex_;
  std::optional<ImageDownloadResult> result_;  // written by the job, read at the tick after it ends
  bool robotsForbade_ = false;                 // the same way
};
