// hakobinger-cli entry point: picks the sub-command, or prints the help.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "commands.h"

namespace {

constexpr std::string_view kHelp =
    "ファンブログハコビンガー コマンドライン版\n"
    "Fanblog Hakobinger, command-line tool: moves a ファンブログ blog to an MT-format import file.\n"
    "\n"
    "使い方 / Usage:\n"
    "  hakobinger-cli list  [--paths-from FILE] [PATH...]\n"
    "      ページを並べて、DropFolder と名前を一行ずつ表示します。\n"
    "      Adds the dropped page paths in the order given and prints DropFolder, then every name in list order.\n"
    "  hakobinger-cli merge [--base URL] [--paths-from FILE] [PATH...]\n"
    "      ページをカレントディレクトリの パイルダーオン.txt にまとめます。\n"
    "      Merges the pages into パイルダーオン.txt in the current directory (URL: the source service, default "
    "https://fanblogs.jp).\n"
    "  hakobinger-cli export TARGET\n"
    "      パイルダーオン.txt から divorez_uvodez.txt を書きます。\n"
    "      Writes divorez_uvodez.txt from パイルダーオン.txt for the destination.\n"
    "  hakobinger-cli notes TARGET\n"
    "      引越し先の注意事項を表示します。 / Prints the import notes of the destination.\n"
    "  hakobinger-cli template [--raw]\n"
    "      エクスポート用テンプレートを出力します。 / Writes the export template (--raw: with its placeholders).\n"
    "\n"
    "  TARGET: fc2 (1), ninja (2), seesaa (3), other (4), 0 (なし / none)\n"
    "  FILE:   一行に一つのパス、- は標準入力 / one path per line, - for standard input\n"
    "\n"
    "終了コード / Exit status: 0 成功 success, 1 失敗 failure, 2 使い方の誤り wrong usage\n";

}  // namespace

int UsageError(const std::string& japanese, const std::string& english) {
  std::cerr << "hakobinger-cli: " << japanese << "\n"
            << "hakobinger-cli: " << english << "\n"
            << "詳しくは / See: hakobinger-cli --help\n";
  return kExitUsage;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kHelp;
    return kExitUsage;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kHelp;
    return kExitOk;
  }
  const Args args(argv + 2, argv + argc);
  if (command == "list") return RunList(args);
  if (command == "merge") return RunMerge(args);
  if (command == "export") return RunExport(args);
  if (command == "notes") return RunNotes(args);
  if (command == "template") return RunTemplate(args);
  return UsageError("知らないコマンドです: " + std::string(command),
                    "unknown command: " + std::string(command));
}
