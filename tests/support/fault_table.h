// The faults a download must get through, one row each with what must come of it: shared by the tests and the test server program.
#pragma once

#include <string>
#include <vector>

#include "fault_server.h"

// What must be in the download folder's manifest for a row's address.
enum class FaultOutcome { Saved, Missing, Failed };

struct FaultRow {
  std::string name;
  std::string requested;  // the address's path, as an import file has it
  std::string served;     // the path the server sees (escapes decoded, dot segments worked out)
  std::vector<FaultReply> replies;
  FaultOutcome outcome;
  std::string file;   // for Saved: its path below the folder
  std::string bytes;  // for Saved: what it holds
};

// 429 with Retry-After, 503 then 200, 500 five times, a timeout (for a client that gives up after
// a second), a connection dropped mid-body, a body shorter than its Content-Length, a redirect
// loop, an HTML page for an image, a 404, a gzip body, a wrong type with an image's signature, an
// empty body, "..", "%2F", Japanese names escaped and as written, a name Windows reserves.
std::vector<FaultRow> FaultRows();

// What a hostile server does to one image, each row bounded by the program's limits: a body without
// end and a gzip bomb (past the image limit), a trickle that no idle timeout ends (past the request's
// deadline, then a whole answer: the retry saves it), two Content-Length headers that differ, control
// characters in Content-Type and in Location; and redirects both clients must follow alike (a relative
// Location, ten in a row) or refuse alike (eleven). Trickles pause kTricklePause between bytes: a deadline
// shorter than kTrickleTime ends them.
std::vector<FaultRow> HostileRows();
inline constexpr std::chrono::milliseconds kTricklePause{300};
inline constexpr std::chrono::milliseconds kTrickleTime{30000};

// Adds every row's replies to the server.
void ServeFaultRows(FaultServer& server);
void ServeHostileRows(FaultServer& server);

// Serves count images of that many bytes at /blog/file/img-00001.jpg and on, each with bytes of
// its own, the same in every run; their paths.
std::vector<std::string> ServeGeneratedImages(FaultServer& server, int count, std::size_t bytes);
