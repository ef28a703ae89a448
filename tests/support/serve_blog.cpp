// serve_blog ARTICLES: serves a generated blog on 127.0.0.1 until standard input closes; prints the blog's address first.
#include <iostream>
#include <string>

#include "fault_server.h"
#include "served_blog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: serve_blog ARTICLES\n";
    return 2;
  }
  FaultServer server;
  const served::Blog blog = served::MakeBlog(server.base(), std::stoi(argv[1]));
  served::Serve(server, blog);
  std::cout << blog.Url() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
