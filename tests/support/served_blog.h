// A generated blog as the source service serves it once the export template is in place: HTML index
// pages with pagination, monthly and category archives, the feed, and one MT entry per article page.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fault_server.h"
#include "rendered_blog.h"
#include "scratch_directory.h"

namespace served {

struct Page {
  std::string path;         // as requested: "/ponsuke/archive/3/0"
  std::string contentType;
  std::string body;         // the bytes served
};

struct Blog {
  std::string base;       // "http://127.0.0.1:PORT"
  std::string blogPath;   // "/ponsuke/"
  std::vector<Page> pages;
  std::vector<std::string> articlePaths;  // in article order
  std::vector<std::string> articleBodies;

  std::string Url() const { return base + blogPath; }
};

inline constexpr int kPerPage = 10;

inline std::string Anchor(const std::string& href, const std::string& text) {
  return "<a href=\"" + href + "\">" + text + "</a>\n";
}

// The links every index page has beside its list: months, categories, and what the crawl must not follow.
inline std::string Sidebar(const Blog& blog, int months, int categories) {
  std::string html = "<div class=\"side\"><h3>月別アーカイブ</h3>\n";
  for (int m = 1; m <= months; ++m)
    html += Anchor(blog.blogPath + "monthly/2012" + (m < 10 ? "0" : "") + std::to_string(m) + "/", std::to_string(m) + "月");
  html += "<h3>カテゴリー</h3>\n";
  for (int c = 1; c <= categories; ++c) html += "<a href=" + blog.blogPath + "category_" + std::to_string(c) + "/>カテゴリ" + std::to_string(c) + "</a>\n";
  // Off the blog: another host, another blog of this host, a name that only starts like this blog's,
  // the service's top, images, a style sheet, mail.
  html += Anchor("https://example.com/ponsuke/", "よそ") + Anchor("/other/", "ほかのブログ") +
          Anchor("/other/archive/1/0", "ほかの記事") + Anchor(blog.blogPath.substr(0, blog.blogPath.size() - 1) + "2/archive/1/0", "似た名前") +
          Anchor("/", "トップ") + Anchor(blog.blogPath + "file/image/big.jpg", "<img src=\"" + blog.blogPath + "file/image/big_s.jpg\">") +
          "<link rel=\"stylesheet\" href=\"" + blog.blogPath + "style.css\">\n" + Anchor("mailto:ponsuke@example.com", "メール") +
          "<!-- <a href=\"" + blog.blogPath + "secret/\">commented out</a> -->\n"
          "<script>document.write('<a href=\"" + blog.blogPath + "script/\">');</script>\n</div>\n";
  return html;
}

inline std::string HtmlPage(const std::string& title, const std::string& content) {
  return rendered::ToCp932("<!DOCTYPE html>\n<html><head><meta charset=\"Shift_JIS\"><title>" + title +
                           "</title></head>\n<body>\n" + content + "</body></html>\n");
}

// An article's link, written in one of the ways a page may write it.
inline std::string ArticleLink(const Blog& blog, int n) {
  const std::string number = std::to_string(n);
  switch (n % 4) {
    case 0: return blog.blogPath + "archive/" + number + "/0";
    case 1: return blog.Url() + "archive/" + number + "/0";
    case 2: return blog.blogPath + "archive/" + number + "/0#comments";
    default: return "http://" + blog.base.substr(blog.base.find("://") + 3) + blog.blogPath + "archive/" + number + "/0";
  }
}

// The image article n shows, on the source service.
inline std::string ImagePath(const Blog& blog, int n) { return blog.blogPath + "file/" + std::to_string(n) + ".jpg"; }

// The bytes of article n's image: a JPEG a little larger for each article, so that no two are alike.
inline std::string ImageOf(int n) { return ImageBytes("jpeg", 2000 + static_cast<std::size_t>(n), static_cast<unsigned>(n)); }

// articles: how many; swapped: whether the article pages are MT entries (the template in place) or HTML.
inline Blog MakeBlog(const std::string& base, int articles, bool swapped = true, const std::string& blogId = "ponsuke") {
  Blog blog;
  blog.base = base;
  blog.blogPath = "/" + blogId + "/";
  const int months = 12, categories = 5;
  auto monthOf = [](int n) { return 1 + (n - 1) % 12; };
  auto categoryOf = [](int n) { return 1 + n % 5; };
  for (int n = 1; n <= articles; ++n) {
    rendered::Article a;
    a.title = "日記 その" + std::to_string(n);
    a.writer = "ぽんすけ";
    a.category = "カテゴリ" + std::to_string(categoryOf(n));
    const int month = monthOf(n), day = 1 + (n - 1) / 12 % 28;
    a.date = std::string(month < 10 ? "0" : "") + std::to_string(month) + "/" + (day < 10 ? "0" : "") + std::to_string(day) +
             "/2012 12:" + (n % 60 < 10 ? "0" : "") + std::to_string(n % 60);
    a.body = "<p>今日の話です。</p><img src=\"" + ImagePath(blog, n) + "\">" +
             "<a href=\"" + blog.blogPath + "archive/" + std::to_string(n + 1) + "/0\">次へ</a>" +
             "<a href=\"/other/archive/9/0\">よそ</a>";
    if (n % 3 == 0) a.comments.push_back({"読者", a.date, "いつも楽しみにしています！"});
    const std::string path = blog.blogPath + "archive/" + std::to_string(n) + "/0";
    const std::string body = swapped ? rendered::ToCp932(rendered::RenderPage(a))
                                     : HtmlPage(a.title, "<h1>" + a.title + "</h1>" + a.body + Sidebar(blog, months, categories));
    blog.articlePaths.push_back(path);
    blog.articleBodies.push_back(body);
    blog.pages.push_back({path, "text/html", body});
  }
  // Index pages, newest first, kPerPage a page, each linking to the next.
  const int indexPages = (articles + kPerPage - 1) / kPerPage;
  for (int p = 1; p <= std::max(indexPages, 1); ++p) {
    std::string list;
    for (int n = articles - (p - 1) * kPerPage; n > std::max(0, articles - p * kPerPage); --n)
      list += Anchor(ArticleLink(blog, n), "日記 その" + std::to_string(n));
    if (p < indexPages) list += Anchor("index" + std::to_string(p + 1) + "_0.html", "次のページ");
    if (p > 1) list += Anchor(p == 2 ? blog.blogPath : "index" + std::to_string(p - 1) + "_0.html", "前のページ");
    blog.pages.push_back({p == 1 ? blog.blogPath : blog.blogPath + "index" + std::to_string(p) + "_0.html", "text/html; charset=Shift_JIS",
                          HtmlPage("ぽんすけの日記", list + Sidebar(blog, months, categories))});
  }
  // Monthly and category archives: every article of the month or category.
  for (int m = 1; m <= months; ++m) {
    std::string list;
    for (int n = 1; n <= articles; ++n)
      if (monthOf(n) == m) list += Anchor(ArticleLink(blog, n), "その" + std::to_string(n));
    blog.pages.push_back({blog.blogPath + "monthly/2012" + (m < 10 ? "0" : "") + std::to_string(m) + "/", "text/html",
                          HtmlPage("月別", list + Sidebar(blog, months, categories))});
  }
  for (int c = 1; c <= categories; ++c) {
    std::string list = "<base href=\"" + blog.Url() + "\">\n";  // links below are relative to the blog's top
    for (int n = 1; n <= articles; ++n)
      if (categoryOf(n) == c) list += Anchor("archive/" + std::to_string(n) + "/0", "その" + std::to_string(n));
    blog.pages.push_back({blog.blogPath + "category_" + std::to_string(c) + "/", "text/html",
                          HtmlPage("カテゴリ", list + Sidebar(blog, months, categories))});
  }
  // The feed: the newest kPerPage articles (RSS 1.0).
  std::string feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                     "xmlns=\"http://purl.org/rss/1.0/\">\n<channel rdf:about=\"" + blog.Url() + "index1_0.rdf\">\n<title>ぽんすけの日記</title>\n"
                     "<link>" + blog.Url() + "</link>\n<items><rdf:Seq>\n";
  for (int n = articles; n > std::max(0, articles - kPerPage); --n)
    feed += "<rdf:li rdf:resource=\"" + blog.Url() + "archive/" + std::to_string(n) + "/0\"/>\n";
  feed += "</rdf:Seq></items>\n</channel>\n";
  for (int n = articles; n > std::max(0, articles - kPerPage); --n)
    feed += "<item rdf:about=\"" + blog.Url() + "archive/" + std::to_string(n) + "/0\"><title>日記</title><link>" + blog.Url() +
            "archive/" + std::to_string(n) + "/0</link></item>\n";
  feed += "</rdf:RDF>\n";
  blog.pages.push_back({blog.blogPath + "index1_0.rdf", "application/rss+xml", feed});
  return blog;
}

inline void Serve(FaultServer& server, const Blog& blog) {
  for (const Page& page : blog.pages) server.Add(page.path, {FaultReply{200, page.contentType, page.body, {}, {}}});
}

// Every article's image, as the source service serves it.
inline void ServeImages(FaultServer& server, const Blog& blog) {
  for (int n = 1; n <= static_cast<int>(blog.articlePaths.size()); ++n) server.Add(ImagePath(blog, n), {BodyReply(ImageOf(n))});
}

// The generator's own files, as the downloader would have saved them: DIR/archive/N/0.
inline std::vector<std::string> SaveArticles(const std::filesystem::path& dir, const Blog& blog) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i) {
    const std::filesystem::path file = dir / blog.articlePaths[i].substr(1);
    WriteBytes(file, blog.articleBodies[i]);
    paths.push_back(file.string());
  }
  return paths;
}

// How many article files (…/0, as the download saves them) are below folder; 0 when there is no folder.
inline std::size_t SavedCount(const std::filesystem::path& folder) {
  std::size_t count = 0;
  if (!std::filesystem::exists(folder)) return 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) count += entry.path().filename() == "0";
  return count;
}

}  // namespace served
