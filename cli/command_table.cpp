// The commands of hakobinger-cli: a new command is its run function in a file of its own and one row here.
#include "command_table.h"

#include <vector>

#include "settings.h"

int RunList(const Args& args);
int RunMerge(const Args& args);
int RunExport(const Args& args);
int RunNotes(const Args& args);
int RunTemplate(const Args& args);

std::span<const CliCommand> CliCommands() {
  static const std::vector<CliCommand> commands = {
      {"list", RunList, "[--paths-from FILE] [PATH...]",
       "      ページを並べて、DropFolder と名前を一行ずつ表示します。\n"
       "      Adds the dropped page paths in the order given and prints DropFolder, then every name in list order.\n"},
      {"merge", RunMerge, "[--base URL] [--paths-from FILE] [PATH...]",
       "      ページをカレントディレクトリの パイルダーオン.txt にまとめます。\n"
       "      Merges the pages into パイルダーオン.txt in the current directory (URL: the source service, default " +
           std::string(SourceBaseUrl) + ").\n"},
      {"export", RunExport, "TARGET",
       "      パイルダーオン.txt から divorez_uvodez.txt を書きます。\n"
       "      Writes divorez_uvodez.txt from パイルダーオン.txt for the destination.\n"},
      {"notes", RunNotes, "TARGET", "      引越し先の注意事項を表示します。 / Prints the import notes of the destination.\n"},
      {"template", RunTemplate, "[--raw]",
       "      エクスポート用テンプレートを出力します。 / Writes the export template (--raw: with its placeholders).\n"},
  };
  return commands;
}

const CliCommand* FindCliCommand(std::string_view name) {
  for (const CliCommand& command : CliCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}
