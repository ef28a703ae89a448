// The rows of hakobinger-cli's commands, with their options and operands.
#include "command_table.h"

#include "settings.h"

// Ties each command word to the function that runs it, the options and operands it takes and its
// help in both languages. The run functions are declared here and defined in their commands'
// files, so a definition with other parameters would be a separate overload and the link would
// fail. CliCommands builds the rows on its first call and hands out a view of them, and
// FindCliCommand searches that same view, so its pointers stay good while the program runs.
// ProgramOptions is a list apart, for words that stand before the command.
int RunList(const CommandWords& words);
int RunMerge(const CommandWords& words);
int RunExport(const CommandWords& words);
int RunNotes(const CommandWords& words);
int RunTemplate(const CommandWords& words);
int RunCheck(const CommandWords& words);
int RunImages(const CommandWords& words);
int RunDownload(const CommandWords& words);

namespace {

// Shared by list and merge. ReadDroppedPaths walks the words in order, so "a --paths-from f b"
// yields a, the lines of f, then b. It compares this name literally: after a rename here alone,
// the option would be accepted and its file left unread.
constexpr CliOption kPathsFrom = {"--paths-from", "FILE", CliValue::Text,
                                  "FILE の一行ずつのパスを、ここに加えます", "adds the paths in FILE, one a line, at this place"};
// Shared by export, check and images, while merge words its own --base for a different use. The
// Address kind matters beyond the help, because RunExport takes the parsed value without testing
// it again.
constexpr CliOption kBase = {"--base", "URL", CliValue::Address, "元のサービス（スキーム、ホスト、あればポート）",
                             "the source service: scheme, host and optional port"};
// The two flags say whether the operand may be left out and whether it may be repeated. Pages may
// be left out here because --paths-from can supply them.
constexpr CliOperand kPaths = {"PATH", true, true};
// Neither flag is set: exactly one word, which ReadTarget enforces by its own count.
constexpr CliOperand kTarget = {"TARGET", false, false};
// May be left out but not repeated. The row does not carry the default name; only the help text
// mentions it, so a change of default has to be made there as well.
constexpr CliOperand kImportFile = {"PATH", true, false};

}  // namespace

std::span<const CliCommand> CliCommands() {
  // Static because the returned span, and the pointers FindCliCommand gives out, refer to these
  // elements after the call ends. Each row follows CliCommand's field order: name, run function,
  // options, operands, help. An empty pair of braces means none, as for the options of notes and
  // the operands of template. Within an option come name, value name, kind, then the Japanese and
  // English help; a plain switch such as --raw has an empty value name and CliValue::None.
  static const std::vector<CliCommand> commands = {
      {"list", RunList, {kPathsFrom}, {kPaths},
       "      ページを並べて、DropFolder と名前を一行ずつ表示します（フォルダはその下の 0 ファイル全部）。\n"
       "      Adds the dropped page paths in the order given (a folder: every file named 0 below it) and prints\n"
       "      DropFolder, then every name in list order.\n"},
      {"merge", RunMerge,
       {{"--base", "URL", CliValue::Address, "ルートからのアドレスを付ける元のサービス",
         "the source service that root-relative addresses are joined to"},
        kPathsFrom},
       {kPaths},
       "      ページをカレントディレクトリの パイルダーオン.txt にまとめます（フォルダはその下の 0 ファイル全部）。\n"
       "      Merges the pages (a folder: every file named 0 below it) into パイルダーオン.txt in the current\n"
       "      directory (URL: the source service, default " +
           std::string(SourceBaseUrl) + ").\n"},
      {"export", RunExport,
       {{"--split-entries", "N", CliValue::Count, "記事 N 件までずつに分けます", "parts of at most N entries"},
        {"--split-mb", "M", CliValue::Count, "M MB 未満ずつに分けます", "parts under M MB (1 MB = 1,048,576 bytes)"},
        {"--image-base", "URL", CliValue::Text, "元のサービスの画像のアドレスを URL/パス に置き換えます（URL はアップロードした画像一つのアドレスでも）",
         "replaces each image address on the source service by URL/its path (URL: or one uploaded image's address)"},
        {"--images", "DIR", CliValue::Text, "DIR にある画像だけを置き換えます（images --download の DIR）",
         "only those whose file is in DIR (the DIR of images --download)"},
        {"--image-map", "TABLE", CliValue::Text, "TABLE の表（古いアドレスかファイル名 TAB 新しいアドレス）のとおりに置き換えます",
         "replaces each image address as the table TABLE says (old address or file name TAB new address)"},
        kBase},
       {kTarget},
       "      パイルダーオン.txt から divorez_uvodez.txt を書きます。\n"
       "      Writes divorez_uvodez.txt from パイルダーオン.txt for the destination.\n"
       "      分けるときは divorez_uvodez-001.txt, -002.txt, ... に、記事と記事の間で切って書きます。\n"
       "      Split: writes divorez_uvodez-001.txt, -002.txt, ... instead, each a whole import file, cut only\n"
       "      between entries.\n"
       "      --image-base URL --images DIR: 画像のアドレスをアップロード先に向けます（パイルダーオン.txt はそのまま）。\n"
       "      --image-base URL --images DIR: points every image address that images lists at URL, where DIR was\n"
       "      uploaded (パイルダーオン.txt stays as it is); only DIR's record knows each image's file name.\n"},
      {"notes", RunNotes, {}, {kTarget}, "      引越し先の注意事項を表示します。 / Prints the import notes of the destination.\n"},
      {"template", RunTemplate,
       {{"--raw", "", CliValue::None, "プレースホルダーのまま書きます", "with its placeholders, as stored"}},
       {},
       "      エクスポート用テンプレートを出力します。 / Writes the export template.\n"},
      {"check", RunCheck,
       {{"--target", "TARGET", CliValue::Text, "その引越し先の制限で調べます（複数可、0 はなし）",
         "applies that destination's limits (repeatable; 0: none)"},
        {"--json", "", CliValue::None, "JSON で表示します", "prints one JSON document, for scripts"},
        {"--encoding", "utf-8|cp932", CliValue::Text, "その文字コードで読みます", "reads the file in that encoding"},
        kBase},
       {kImportFile},
       "      インポートする前に、引越し先が読めるものと失うものを調べます（PATH の既定: divorez_uvodez.txt）。\n"
       "      Checks the import file PATH (default divorez_uvodez.txt) the way strict MT importers read it: what the\n"
       "      destination reads, what it loses, and its limits (all destinations that have some when none is given).\n"
       "      エラーがあれば終了コード 1 / exit status 1 when there are errors.\n"},
      {"images", RunImages,
       {kBase,
        {"--download", "DIR", CliValue::Text, "画像を DIR にダウンロードします（続きからやり直せます）",
         "downloads the images into DIR (a second run goes on where the first stopped)"},
        {"--flat", "", CliValue::None, "サブフォルダを作らず、全部を DIR の直下に置きます（アップロード用）",
         "puts every file directly in DIR, no subfolders, ready to upload"},
        {"--wait", "SECONDS", CliValue::Seconds, "ダウンロードの間に待つ秒数（既定 1 秒と少し、0 も可）",
         "seconds to wait between downloads (default a little over 1; 0 for a server of your own)"}},
       {kImportFile},
       "      元のサービスから読み込んでいる画像のアドレスを一行ずつ表示します（PATH の既定: divorez_uvodez.txt）。\n"
       "      Prints every image address in PATH (default divorez_uvodez.txt) still loaded from the source service,\n"
       "      once each, in the order first seen (addresses from the root made absolute against it).\n"
       "      --download DIR: DIR/BLOGID/file/... に保存し、DIR/hakobinger-images.tsv に記録します。\n"
       "      --download DIR: saves each as DIR/BLOGID/file/..., one at a time with a pause between, and records\n"
       "      each in DIR/hakobinger-images.tsv; exit status 0 only when every image is in DIR.\n"
       "      --flat: 全部を DIR の直下に、元の名前で置きます（同じ名前の別の画像は a-2.jpg のように）。\n"
       "      --flat: every file directly in DIR under its own name (another image of the same name: a-2.jpg),\n"
       "      the same bytes once; a folder stays flat or not for good.\n"},
      {"download", RunDownload,
       {{"--max-pages", "N", CliValue::Count, "取るページを N までにします（既定 100,000）",
         "fetches at most N pages in this run (default 100,000)"},
        {"--wait", "SECONDS", CliValue::Seconds, "リクエストの間に待つ秒数（既定 1、robots.txt の Crawl-delay より短くはなりません）",
         "seconds between requests (default 1; never less than robots.txt's Crawl-delay)"},
        {"--refresh", "", CliValue::None, "保存済みの記事ページも取り直します（その後のコメントも）",
         "fetches the saved article pages again too (comments added since)"}},
       {{"BLOG_URL", false, false}, {"DIR", true, false}},
       "      テンプレートを差し替えたブログの記事ページを DIR（既定: カレントディレクトリ）に全部ダウンロードします。\n"
       "      Downloads every article page of the blog at BLOG_URL (https://fanblogs.jp/BLOGID/), once the export\n"
       "      template is in place, into DIR/HOST/BLOGID/archive/N/0 (DIR: default the current directory), following\n"
       "      the blog's own pages and feed; robots.txt is obeyed. A stopped run goes on where it stopped; every\n"
       "      run reads all the blog's listing pages and fetches each article not yet saved as an MT entry.\n"
       "      Then: hakobinger-cli merge DIR/HOST/BLOGID.\n"},
  };
  return commands;
}

// The name must match exactly, case included: "Merge" finds nothing, although a TARGET word may be
// typed in any case. The result points into the static table, so the caller must not free it.
const CliCommand* FindCliCommand(std::string_view name) {
  // The loop variable has to stay a reference, since its address is returned; the address of a
  // copy would dangle once the loop is left.
  for (const CliCommand& command : CliCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::span<const CliOption> ProgramOptions() {
  // Static for the same reason as the command rows: the span outlives the call. One option takes
  // two rows because each spelling is a name of its own, so whatever reads them has to treat -C
  // and --directory alike.
  static constexpr CliOption options[] = {
      {"-C", "DIR", CliValue::Text, "DIR で始めたように COMMAND を実行します（--directory=DIR も同じ）",
       "Runs COMMAND as if started in DIR (also --directory=DIR)"},
      {"--directory", "DIR", CliValue::Text, {}, {}},  // -C's long name; the help lists it there
  };
  return options;
}
