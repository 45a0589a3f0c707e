// bench_docs.h -- what the benchmarks share: the one simulated session of
// the benchmark program (a process runs one session at a time), books
// of chapters, sections and paragraphs of a given size, and books of
// chapter files on the simulated drive.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/model/documents.h"
#include "platform/sim/user/driver.h"

namespace hvbench {

// The user's side of the simulated FrameMaker every benchmark of the
// program works in, and its session. The plug-in is not started until a
// benchmark that works it as a user does starts it.
fmsim::Driver &driver();
fmsim::Session &session();

// A document of `elements` elements: a Book of Chapters of 40 Sections of
// up to 24 Paras, each Para with an Id and a run of text. The document
// stays open for the program's run.
struct BookDoc {
    F_ObjHandleT doc = 0;
    F_ObjHandleT root = 0;
    F_ObjHandleT paraDef = 0;
    F_ObjHandleT middlePara = 0;     // a Para in the middle of the book
};
BookDoc makeBook(int elements);

// A book file and its chapter files, written to the simulated drive in
// the folder given ("C:\\Runs\\r1\\"): manual.book, then ch0.fm ...
// in book order. Each chapter is a Chapter of three Sections of three
// Paras (a Status attribute each, a run of text) and a Note definition,
// with the paragraph format Body, the condition Draft and the master pages Right (used) and
// Extra (unused). Nothing is opened.
struct BookFiles {
    std::string book;
    std::vector<std::string> chapters;
};
BookFiles writeBookFiles(const std::string &folder, int components);

} // namespace hvbench
