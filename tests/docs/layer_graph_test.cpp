// The link graph in docs/HACKING.md is the build's own: every library and program with what it links directly.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// name -> the names it links, from "name: a b" lines.
using LinkGraph = std::map<std::string, std::set<std::string>>;

std::string ReadWhole(const char* path) {
  std::string text;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
  }
  return text;
}

void AddLine(const std::string& line, LinkGraph& graph) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  std::istringstream names(line.substr(colon + 1));
  std::set<std::string>& links = graph[line.substr(0, colon)];
  for (std::string name; names >> name;) links.insert(name);
}

// The build's lines as the configure step wrote them.
LinkGraph BuildGraph(const std::string& text) {
  LinkGraph graph;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) AddLine(line, graph);
  return graph;
}

// The lines of HACKING's ```links block that hold for this build: a line marked "[windows]", "[linux]" or
// "[qt]" holds only for a build for that system, or with the Qt windows.
LinkGraph DocumentedGraph(const std::string& text, const std::set<std::string>& marks) {
  LinkGraph graph;
  std::istringstream lines(text);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("```")) {
      if (inside) break;
      inside = line == "```links";
      continue;
    }
    if (!inside) continue;
    if (const std::size_t mark = line.find(" ["); mark != std::string::npos) {
      const std::size_t close = line.find(']', mark);
      if (!marks.contains(line.substr(mark + 2, close == std::string::npos ? close : close - mark - 2))) continue;
      line.resize(mark);
    }
    AddLine(line, graph);
  }
  return graph;
}

std::string Describe(const std::string& name, const std::set<std::string>& links) {
  std::string line = name + ":";
  for (const std::string& link : links) line += " " + link;
  return line;
}

TEST(LayerGraph, HackingNamesEveryLinkOfTheBuildAndNoOther) {
#ifdef _WIN32
  std::set<std::string> marks = {"windows"};
#else
  std::set<std::string> marks = {"linux"};
#endif
  if (HAKOBINGER_WITH_QT) marks.insert("qt");
  const LinkGraph built = BuildGraph(ReadWhole(HAKOBINGER_LAYER_GRAPH));
  ASSERT_FALSE(built.empty()) << "no graph at " << HAKOBINGER_LAYER_GRAPH;
  const LinkGraph documented = DocumentedGraph(ReadWhole(HAKOBINGER_HACKING), marks);
  ASSERT_FALSE(documented.empty()) << "no ```links block in " << HAKOBINGER_HACKING;
  for (const auto& [name, links] : built) {
    const auto entry = documented.find(name);
    ASSERT_NE(entry, documented.end()) << "HACKING has no line for " << Describe(name, links);
    EXPECT_EQ(entry->second, links) << "HACKING: " << Describe(name, entry->second) << "\nbuild:   "
                                    << Describe(name, links);
  }
  for (const auto& [name, links] : documented) {
    EXPECT_TRUE(built.contains(name)) << "HACKING names " << name << ", which this build does not make";
  }
}

}  // namespace
