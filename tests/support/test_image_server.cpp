// A local HTTP server for scripts: the fault table, generated images or a folder, on 127.0.0.1 at a port of its own.
// Usage: hakobinger_test_image_server [--faults] [--hostile] [--images N BYTES] [--folder DIR] [--page FILE]
// Prints its base address ("http://127.0.0.1:PORT") on a line and serves until its standard input ends;
// --page writes an import file whose one entry shows every address served, root-relative.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "fault_table.h"

int main(int argc, char** argv) {
  FaultServer server;
  std::string page;  // the img elements of every address served
  std::string pageFile;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--faults") {
      ServeFaultRows(server);
      for (const FaultRow& row : FaultRows()) page += "<img src=\"" + row.requested + "\">\n";
    } else if (word == "--hostile") {
      ServeHostileRows(server);
      for (const FaultRow& row : HostileRows()) page += "<img src=\"" + row.requested + "\">\n";
    } else if (word == "--images" && i + 2 < argc) {
      const int count = std::stoi(argv[++i]);
      const std::size_t bytes = std::stoul(argv[++i]);
      for (const std::string& path : ServeGeneratedImages(server, count, bytes)) page += "<img src=\"" + path + "\">\n";
    } else if (word == "--folder" && i + 1 < argc) {
      server.ServeFolder(argv[++i]);
    } else if (word == "--page" && i + 1 < argc) {
      pageFile = argv[++i];
    } else {
      std::cerr << "usage: " << argv[0] << " [--faults] [--hostile] [--images N BYTES] [--folder DIR] [--page FILE]\n";
      return 2;
    }
  }
  if (!pageFile.empty()) {
    std::ofstream out(pageFile, std::ios::binary);
    out << "TITLE: images\nDATE: 04/01/2012 12:00:00\n-----\nBODY:\n" << page << "-----\n--------\n";
  }
  std::cout << server.base() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
