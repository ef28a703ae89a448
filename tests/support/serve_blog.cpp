// serve_blog ARTICLES [--images]: serves a generated blog on 127.0.0.1 until standard input closes, with every
// article's image when asked; prints the blog's address first.
#include <iostream>
#include <string>
#include <string_view>

#include "fault_server.h"
#include "served_blog.h"

int main(int argc, char** argv) {
  const bool images = argc == 3 && std::string_view(argv[2]) == "--images";
  if (argc != 2 && !images) {
    std::cerr << "usage: serve_blog ARTICLES [--images]\n";
    return 2;
  }
  FaultServer server;
  const served::Blog blog = served::MakeBlog(server.base(), std::stoi(argv[1]));
  served::Serve(server, blog);
  if (images) served::ServeImages(server, blog);
  std::cout << blog.Url() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
