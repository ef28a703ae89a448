// hakobinger-cli images: every image address still loaded from the source service, listed, or downloaded into a folder with --download.
#include <iostream>
#include <string>
#include <thread>

#include "command_options.h"
#include "command_support.h"
#include "download_progress.h"
#include "file_io.h"
#include "final_export.h"
#include "flat_folder_summary.h"
#include "image_download.h"
#include "image_map.h"
#include "image_robots.h"
#include "interrupt_cleanup.h"
#include "number_text.h"
#include "polite_environment.h"
#include "server_silence.h"
#include "settings.h"
#include "source_images.h"
#include "shell_words.h"
#include "terminal.h"

namespace {

// The head of every next-step text: the offer to run again when something is still missing.
std::string NextStepLead(bool whole) {
  std::string text = "\n";
  if (!whole)
    text +=
        "同じコマンドをもう一度実行すると、まだないものだけをやり直します。\n"
        "Run the same command again to try only what is not there yet.\n\n";
  return text + "次にすること / What to do now:\n";
}

// What to do once the images are in DIR: the way to the import file that loads them from the user's own place.
std::string NextStepText(const std::string& folder, bool whole) {
  std::string text = NextStepLead(whole);
  text +=
      "  1. " + folder + " の中身を、自分で用意した場所（自分のサーバーなど）にそのままアップロードしてください。\n"
      "     Upload the contents of " + folder + " as they are to a place of your own (your own web server, for one).\n"
      "  2. hakobinger-cli export TARGET --image-base URL --images " + ShellWord(folder) + "\n"
      "     URL はアップロードした場所のアドレスです。画像のアドレスがそこを指す divorez_uvodez.txt を書きます。\n"
      "     URL is the address of that place: the import file then loads every image from there.\n";
  return text;
}

// The same for a flat folder: every file goes to the destination's own file manager, and one address of it is enough.
std::string FlatNextStepText(const std::string& folder, bool whole) {
  std::string text = NextStepLead(whole);
  text +=
      "  1. 引越し先のファイル管理（ファイルのアップロード）で、" + folder + " の画像ファイルを全部選んでアップロードしてください\n"
      "     （" + std::string(ImageManifestName) + " と " + std::string(ImageMapName) + " は記録なので要りません）。\n"
      "     In the destination's file manager, select every image file in " + folder + " and upload them\n"
      "     (" + std::string(ImageManifestName) + " and " + std::string(ImageMapName) + " are records: leave them out).\n"
      "  2. アップロードした画像のどれか一つのアドレスをコピーしてください。\n"
      "     Copy the address of any one uploaded image.\n"
      "  3. hakobinger-cli export TARGET --image-base そのアドレス --images " + folder + "\n"
      "     hakobinger-cli export TARGET --image-base THAT_ADDRESS --images " + folder + "\n"
      "  4. hakobinger-cli check\n"
      "  名前を変える引越し先では / where the destination renames uploads: " + std::string(ImageMapName) +
      " の二列目に新しいアドレスを書いて\n"
      "     fill in its second column, then: hakobinger-cli export TARGET --image-map " + folder + "/" +
      std::string(ImageMapName) + " --images " + folder + "\n";
  return text;
}

int Download(const std::vector<std::string>& addresses, const std::string& folder, const CommandWords& words) {
  const ImageLayout layout = words.Has("--flat") ? ImageLayout::Flat : ImageLayout::Mirrored;
  PoliteOptions options;
  if (const auto wait = words.Last("--wait")) {
    options.wait = std::chrono::milliseconds(static_cast<long long>(*SecondsOf(*wait) * 1000.0 + 0.5));
  }
  ApplyPaceFromEnvironment(options);
  MillisecondsFromEnvironment("HAKOBINGER_HTTP_DEADLINE_MS", options.deadline);
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  // The first Ctrl+C ends the run after the image in hand, with its summary; the waits end at once.
  const InterruptDeferral deferral;
  PoliteFetcher fetcher(*client, options, [](std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!InterruptRequested() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - std::chrono::steady_clock::now(),
                                                                                std::chrono::milliseconds(50)));
  });
  DownloadProgress progress(std::cout, StandardOutputIsTerminal(), addresses.size());
  ImageRobots robots(fetcher);
  const ImageDownloadResult result = DownloadImages(
      addresses, PathFromUtf8(folder), fetcher, progress, layout, InterruptRequested,
      [&robots](const std::string& address, std::optional<FetchResult>& asked) { return robots.Refusal(address, asked); });
  if (!result.refusal.empty()) {
    std::cerr << "hakobinger-cli: " << result.refusal << "\n";
    return kExitFailed;
  }
  if (!result.started) {
    std::cerr << "hakobinger-cli: 画像のフォルダを用意できません / cannot prepare the image folder " << folder;
    if (result.folderLayout) std::cerr << ": " << result.reason << "\n";
    else std::cerr << "\n" << FolderWriteFailureText(result, folder);
    return kExitFailed;
  }
  std::cout << "\n" << DownloadSummaryText(result.tally);
  if (layout == ImageLayout::Flat) {
    ImageManifest manifest;
    std::string reason;
    if (manifest.Read(PathFromUtf8(folder), reason)) std::cout << "\n" << FlatFolderSummaryText(SummarizeFlatFolder(manifest));
  }
  if (!result.imageMapReason.empty())
    std::cerr << "警告 / warning: " << ImageMapName << " を書けません / cannot write it: " << result.imageMapReason << "\n";
  if (result.interrupted) {
    std::cout << std::flush;
    std::cerr << "\nまだ試していない / not tried yet: " << Grouped(result.notTried) << "\n"
              << "中断しました。同じコマンドをもう一度実行すると、止まったところから続けます。\n"
                 "Interrupted: run the same command again to go on where it stopped.\n"
              << std::flush;
    EndAsInterrupted();
  }
  if (result.writeFailed) {
    std::cout << std::flush;
    std::cerr << "\n";
    if (result.notTried > 0) std::cerr << "まだ試していない / not tried yet: " << Grouped(result.notTried) << "\n";
    std::cerr << "hakobinger-cli: " << FolderWriteFailureText(result, folder);
  } else if (result.serverSilent) {
    // No next step yet: the rest is still at the source.
    std::cout << std::flush;
    std::cerr << "\nまだ試していない / not tried yet: " << Grouped(result.notTried) << "\n" << ServerSilenceText();
  } else {
    std::cout << (layout == ImageLayout::Flat ? FlatNextStepText(folder, result.tally.whole())
                                              : NextStepText(folder, result.tally.whole()));
  }
  const int written = FinishStandardOutput();
  return written != kExitOk ? written : result.tally.whole() && !result.writeFailed ? kExitOk : kExitFailed;
}

}  // namespace

int RunImages(const CommandWords& words) {
  if (words.operands.size() > 1) return UsageError("読むファイルは一つだけです", "images takes one PATH");
  if (words.Has("--wait") && !words.Has("--download"))
    return UsageError("--wait は --download と一緒に使います", "--wait goes with --download");
  if (words.Has("--flat") && !words.Has("--download"))
    return UsageError("--flat は --download と一緒に使います", "--flat goes with --download");
  const std::string file = words.operands.empty() ? std::string(ExportFileName) : words.operands[0];
  const std::string base = words.Last("--base").value_or(std::string(SourceBaseUrl));
  const SourceImagesResult result = ListSourceImages(PathFromUtf8(file), base);
  if (!result.read) {
    std::cerr << "hakobinger-cli: ファイルを読めません / cannot read " << result.failedPath << ": " << result.reason << "\n";
    return kExitFailed;
  }
  if (const auto folder = words.Last("--download")) return Download(result.addresses, *folder, words);
  for (const std::string& address : result.addresses) std::cout << address << '\n';
  return FinishStandardOutput();
}
