// paragraph_check.cpp -- the check of the paragraphs the edits keep
// against a derivation of the whole document from scratch (tests and fuzz
// targets call it after their edits): the counts the roles stand on, each
// paragraph and its chain.
#include <algorithm>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "platform/sim/model/documents.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

std::string Document::checkParagraphs()
{
    settle();
    std::ostringstream why;
    // The counts the roles stand on, against a count from scratch.
    std::function<int(Handle)> count = [&](Handle h) {
        Element *e = element(h);
        int n = 0;
        for (Handle c = e->first; c; c = element(c)->next) {
            int k = count(c);
            if (!isNote(element(c)))
                n += k + weight(*element(c));
        }
        if (isNote(e))
            n = 0;
        if (n != e->cands)
            why << "element " << std::hex << h << std::dec << " counts " << e->cands << ", holds " << n << "\n";
        return n;
    };
    for (Handle fh : flows)
        if (Flow *f = flow(fh); f && f->root)
            count(f->root);
    std::vector<Handle> all = flows;
    for (Handle fh : noteFlows)
        if (Flow *f = flow(fh); f && (!f->root || element(f->root)->parent))
            all.push_back(fh);
    for (Handle fh : all) {
        Flow *f = flow(fh);
        std::vector<Draft> want;
        if (f->root) {
            Deriver dv{*this, epoch_, 0, f->root};
            dv.visit(f->root);
            want = std::move(dv.out);
        } else {
            for (Handle h = f->first; h; h = anyPgf(*this, h)->gnext) {
                if (!anyPgf(*this, h)->holder)
                    continue;    // a table's, derived with the paragraph that anchors it
                Deriver dv{*this, epoch_, 0, 0};
                dv.visit(anyPgf(*this, h)->holder);
                for (Draft &dr : dv.out)
                    want.push_back(std::move(dr));
            }
        }
        std::vector<Pgf *> have;
        for (Handle h = f->first; h; h = anyPgf(*this, h)->gnext)
            have.push_back(anyPgf(*this, h));
        // The paragraph a structured flow keeps when nothing of the tree
        // is a paragraph of its own chain.
        bool ownWanted = std::any_of(want.begin(), want.end(), [](const Draft &w) { return !w.cell; });
        if (f->root && !ownWanted && !have.empty() && !have[0]->elem && !have[0]->holder && !have[0]->cellElem &&
            have[0]->segs.empty() && !have[0]->opens && !have[0]->closes)
            have.erase(have.begin());
        if (want.empty() && have.empty())
            continue;
        if (want.size() != have.size()) {
            why << "flow " << f->name << ": " << have.size() << " paragraphs kept, " << want.size()
                << " derived\n";
            continue;
        }
        std::unordered_map<Handle, Handle> prevInChain;
        for (size_t i = 0; i < want.size(); ++i) {
            const Draft &w = want[i];
            const Pgf &h = *have[i];
            bool same = w.elem == h.elem && w.cell == h.cellElem && w.holder == h.holder && w.len == h.len &&
                        w.opens == h.opens && w.closes == h.closes &&
                        w.prefixes == h.prefixes && w.anchors == h.anchors && w.segs.size() == h.segs.size();
            for (size_t k = 0; same && k < w.segs.size(); ++k)
                same = w.segs[k].leaf == h.segs[k].leaf && w.segs[k].start == h.segs[k].start &&
                       w.segs[k].len == h.segs[k].len;
            Handle key = chainKey(fh, w.cell);
            Handle expectPrev = prevInChain.count(key) ? prevInChain[key] : 0;
            if (same && (h.prev != expectPrev || !h.linked))
                same = false;
            prevInChain[key] = h.handle();
            if (!same)
                why << "flow " << f->name << ": paragraph " << i << " differs\n";
        }
        for (auto &kv : prevInChain)
            if (chainLast(kv.first) != kv.second)
                why << "flow " << f->name << ": a chain ends elsewhere\n";
    }
    return why.str();
}

} // namespace fmsim
