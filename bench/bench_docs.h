// bench_docs.h -- what the benchmarks share: the one simulated session of
// the benchmark program (a process runs one session at a time) and books
// of chapters, sections and paragraphs of a given size.
#pragma once

#include "platform/sim/model/documents.h"

namespace hvbench {

// The session every benchmark of the program works in.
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

} // namespace hvbench
