// The commands of hakobinger-cli: a new command is its run function in a file of its own and one row here.
#include "command_table.h"

#include <vector>

#include "settings.h"

int RunList(const Args& args);
int RunMerge(const Args& args);
int RunExport(const Args& args);
int RunNotes(const Args& args);
int RunTemplate(const Args& args);
int RunCheck(const Args& args);
int RunImages(const Args& args);

std::span<const CliCommand> CliCommands() {
  static const std::vector<CliCommand> commands = {
      {"list", RunList, "[--paths-from FILE] [PATH...]",
       "      ページを並べて、DropFolder と名前を一行ずつ表示します。\n"
       "      Adds the dropped page paths in the order given and prints DropFolder, then every name in list order.\n"},
      {"merge", RunMerge, "[--base URL] [--paths-from FILE] [PATH...]",
       "      ページをカレントディレクトリの パイルダーオン.txt にまとめます。\n"
       "      Merges the pages into パイルダーオン.txt in the current directory (URL: the source service, default " +
           std::string(SourceBaseUrl) + ").\n"},
      {"export", RunExport, "TARGET [--split-entries N] [--split-mb M]",
       "      パイルダーオン.txt から divorez_uvodez.txt を書きます。\n"
       "      Writes divorez_uvodez.txt from パイルダーオン.txt for the destination.\n"
       "      分けるときは divorez_uvodez-001.txt, -002.txt, ... に、記事 N 件まで・M MB 未満ずつ書きます。\n"
       "      Split: writes divorez_uvodez-001.txt, -002.txt, ... instead, each a whole import file of at most\n"
       "      N entries and under M MB (1 MB = 1,048,576 bytes), cut only between entries.\n"},
      {"notes", RunNotes, "TARGET", "      引越し先の注意事項を表示します。 / Prints the import notes of the destination.\n"},
      {"template", RunTemplate, "[--raw]",
       "      エクスポート用テンプレートを出力します。 / Writes the export template (--raw: with its placeholders).\n"},
      {"check", RunCheck, "[PATH] [--target TARGET] [--json] [--encoding utf-8|cp932]",
       "      インポートする前に、引越し先が読めるものと失うものを調べます（PATH の既定: divorez_uvodez.txt）。\n"
       "      Checks the import file PATH (default divorez_uvodez.txt) the way strict MT importers read it: what the\n"
       "      destination reads, what it loses, and its limits (all destinations that have some when none is given).\n"
       "      エラーがあれば終了コード 1 / exit status 1 when there are errors.\n"},
      {"images", RunImages, "[PATH]",
       "      元のサービスから読み込んでいる画像のアドレスを一行ずつ表示します（PATH の既定: divorez_uvodez.txt）。\n"
       "      Prints every image address in PATH (default divorez_uvodez.txt) still loaded from the source service,\n"
       "      once each, in the order first seen, to save them before leaving it (hakobinger-cli images | wget -x -i -).\n"},
  };
  return commands;
}

const CliCommand* FindCliCommand(std::string_view name) {
  for (const CliCommand& command : CliCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}
