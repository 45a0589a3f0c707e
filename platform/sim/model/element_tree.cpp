// element_tree.cpp -- element definitions, named objects and elements:
// their properties, making them, and edits of the element tree.
#include "platform/sim/model/element_tree.h"

#include <algorithm>

#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/formats.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/structure_view.h"

namespace fmsim {

namespace {

Kind kindForType(int objType)
{
    switch (objType) {
    case FO_ElementDef: return kElementDef;
    case FO_PgfFmt: return kPgfFmt;
    case FO_CharFmt: return kCharFmt;
    case FO_VarFmt: return kVarFmt;
    case FO_CondFmt: return kCondFmt;
    case FO_TblFmt: return kTblFmt;
    case FO_MarkerType: return kMarkerType;
    case FO_XRefFmt: return kXRefFmt;
    case FO_Color: return kColor;
    case FO_RulingFmt: return kRulingFmt;
    default: return static_cast<Kind>(objType & 0xff);
    }
}

} // namespace

// ---------------------------------------------------------------------
// Named objects and element definitions

Status NamedObject::get(int num, PType want, Value &out) const
{
    // Table and ruling formats answer every property, the name included, through tableFormatGet.
    if (objType == FO_TblFmt || objType == FO_RulingFmt)
        return tableFormatGet(*this, num, want, out);
    if (num == FP_Name)
        return strOut(want, out, name);
    // Only five named types have a next-in-document property; any other type gets -1 here.
    int nextProp = objType == FO_ElementDef ? FP_NextElementDefInDoc : objType == FO_CondFmt ? FP_NextCondFmtInDoc
                 : objType == FO_VarFmt ? FP_NextVarFmtInDoc : objType == FO_Color ? FP_NextColorInDoc
                 : objType == FO_XRefFmt ? FP_NextXRefFmtInDoc : -1;
    if (num == nextProp) {
        Document *d = findDocument(owner);
        // The next object is the one after this handle in the document's list for its type; with
        // no owning document the answer is 0.
        return idOut(want, out, d ? afterIn(d->named[objType], handle()) : 0);
    }
    return Object::get(num, want, out);
}

Status NamedObject::set(int num, PType given, const Value &in)
{
    // The name is stored directly and only from a string; any other type gives BadType.
    if (num == FP_Name) {
        if (given != PType::String)
            return Status::BadType;
        name = std::get<std::string>(in);
        return Status::Ok;
    }
    // Variables are brought in line with their format only after a successful FP_Fmt write on a
    // variable format.
    Status st = Object::set(num, given, in);
    // Every variable of a format shows its definition.
    if (st == Status::Ok && objType == FO_VarFmt && num == FP_Fmt)
        if (Document *d = findDocument(owner))
            variablesFollowFormat(*d, handle());
    return st;
}

Status ElementDef::get(int num, PType want, Value &out) const
{
    if (num == FP_ElementDefType)
        return intOut(want, out, elemType);
    return NamedObject::get(num, want, out);
}

// ---------------------------------------------------------------------
// Elements

Status Element::get(int num, PType want, Value &out) const
{
    switch (num) {
    case FP_ElementDef: return idOut(want, out, def);
    case FP_ParentElement: return idOut(want, out, parent);
    case FP_FirstChildElement: return idOut(want, out, first);
    case FP_LastChildElement: return idOut(want, out, last);
    case FP_PrevSiblingElement: return idOut(want, out, prev);
    case FP_NextSiblingElement: return idOut(want, out, next);
    case FP_Object: return idOut(want, out, object);
    case FP_BookComponent: return idOut(want, out, component);
    case FP_ElementType: return intOut(want, out, elemType);
    case FP_Unique: return intOut(want, out, unique);
    case FP_TblHeaderElement:
    case FP_TblBodyElement: {
        // FP_TblHeaderElement asks for the heading part, FP_TblBodyElement for the body part; a
        // non-table element gives 0.
        Document *d = findDocument(owner);
        return idOut(want, out, d && elemType == FV_FO_TBL
                                    ? tablePartOf(*d, handle(), num == FP_TblHeaderElement ? FV_FO_TBL_HEADING
                                                                                         : FV_FO_TBL_BODY)
                                    : 0);
    }
    case FP_ElementBoundaryDisplay: {
        Document *d = findDocument(owner);
        // The boundary display is read from the document, so every element of one document reports
        // the same value.
        return intOut(want, out, d ? d->storedInt(FP_ElementBoundaryDisplay) : 0);
    }
    default: return Object::get(num, want, out);
    }
}

Status Element::set(int num, PType given, const Value &in)
{
    // A retag needs an existing definition and an element that already has one; when the old
    // definition is found, its element type must match the new one.
    if (num == FP_ElementDef) {
        if (given != PType::Id)
            return Status::BadType;
        Document *d = findDocument(owner);
        Handle h = Handle(std::get<int64_t>(in));
        ElementDef *nd = d ? d->def(h) : nullptr;
        if (!nd || !def)
            return Status::BadValue;     // untagged text cannot take a tag
        ElementDef *od = d->def(def);
        if (od && od->elemType != nd->elemType)
            return Status::BadValue;     // a marker cannot become a table
        // def is changed before retagged runs, which gets the old handle; the element is then
        // recorded in the session's defsApplied.
        Handle old = def;
        def = h;
        d->retagged(handle(), old);
        Session::current()->area<DocState>().defsApplied.push_back(handle());
        return Status::Ok;
    }
    switch (num) {
    // The tree links and the values get derives cannot be written through the element.
    case FP_ParentElement: case FP_FirstChildElement: case FP_LastChildElement:
    case FP_PrevSiblingElement: case FP_NextSiblingElement: case FP_Object:
    case FP_BookComponent: case FP_ElementType: case FP_Unique:
    case FP_TblHeaderElement: case FP_TblBodyElement:
        return Schema::instance().find(kElement, num) ? Status::ReadOnly : Status::ReadOnly;
    case FP_AttrDisplay:
    case FP_ElementIsCollapsed: {
        // Only FrameMaker's three displays: none, required and set, all.
        if (num == FP_AttrDisplay && given == PType::Int &&
            (std::get<int64_t>(in) < FV_ATTR_DISP_NONE || std::get<int64_t>(in) > FV_ATTR_DISP_ALL))
            return Status::BadValue;
        Status st = Object::set(num, given, in);
        // Each successful integer write of these two properties is logged in StructureViewState as
        // handle, property and value.
        if (st == Status::Ok && given == PType::Int)
            Session::current()->area<StructureViewState>().writes.push_back(
                {handle(), num, int(std::get<int64_t>(in))});
        return st;
    }
    default:
        return Object::set(num, given, in);
    }
}

// ---------------------------------------------------------------------
// Documents: lookups and making objects

ElementDef *Document::defByName(const std::string &name) const
{
    // The cast holds because addNamed sends every FO_ElementDef through addDef, which makes an
    // ElementDef.
    return static_cast<ElementDef *>(namedByName(FO_ElementDef, name));
}

NamedObject *Document::namedByName(int objType, const std::string &name) const
{
    auto it = named.find(objType);
    if (it == named.end())
        return nullptr;
    // Linear search in insertion order: with duplicate names the first live match wins, and
    // handles the store no longer finds are skipped.
    for (Handle h : it->second) {
        auto *n = static_cast<NamedObject *>(Session::current()->store().find(h));
        if (n && n->name == name)
            return n;
    }
    return nullptr;
}

std::string Document::tagOf(Handle elem) const
{
    Element *e = element(elem);
    ElementDef *d = e ? def(e->def) : nullptr;
    // Untagged text and unknown elements give an empty tag.
    return d ? d->name : std::string();
}

ElementDef &Document::addDef(const std::string &name, int elemType)
{
    ElementDef &d = make<ElementDef>(kElementDef);
    d.name = name;
    d.elemType = elemType;
    // Listing it under FO_ElementDef is what lets defByName and FP_NextElementDefInDoc find it.
    named[FO_ElementDef].push_back(d.handle());
    return d;
}

NamedObject &Document::addNamed(int objType, const std::string &name)
{
    if (objType == FO_ElementDef)
        return addDef(name);
    // Format types get a Format object, all others a plain NamedObject, both listed under their
    // type.
    NamedObject &n = isFormatType(objType) ? make<Format>(kindForType(objType), objType)
                                           : make<NamedObject>(kindForType(objType), objType);
    n.name = name;
    named[objType].push_back(n.handle());
    return n;
}

Element &Document::newElement(Handle defHandle)
{
    Element &e = make<Element>(kElement);
    e.def = defHandle;
    // unique comes from the session's DocState counter shared with newText, so elements of
    // different documents in one session never share a value.
    e.unique = Session::current()->area<DocState>().nextUnique++;
    ElementDef *d = def(defHandle);
    // An unknown definition still keeps its handle in def; only elemType is left as it was.
    if (d)
        e.elemType = d->elemType;
    ensureTableObjects(e.handle());
    // A table element made from its definition (by the user, the API or
    // an XML import) starts in the definition's table format.
    if (d && e.elemType == FV_FO_TBL && !d->tableFormat.empty())
        if (Object *t = e.object ? Session::current()->store().find(e.object) : nullptr)
            t->store(FP_TblTag, d->tableFormat);
    return e;
}

Element &Document::newText(const std::string &text)
{
    // No definition is set, which is what marks a text leaf in the checks on def elsewhere.
    Element &e = make<Element>(kElement);
    e.text = text;
    e.unique = Session::current()->area<DocState>().nextUnique++;
    return e;
}

std::vector<AttrRec> Document::attributesOf(Handle elem) const
{
    std::vector<AttrRec> out;
    // An unknown element gives an empty list.
    if (Element *e = element(elem))
        eachAttribute(*e, [&](const std::string &name, const std::vector<std::string> &values) {
            out.push_back({name, values});
        });
    return out;
}

// ---------------------------------------------------------------------
// Tree edits

void Document::appendChild(Handle parent, Handle child)
{
    // A zero before-handle means the end of the child list.
    insertBefore(parent, 0, child);
}

// The child's old sibling links are not removed here: wrapSelection and unwrapElement call unlink
// first, and before must be a child of parent.
void Document::insertBefore(Handle parent, Handle before, Handle child)
{
    Element *p = element(parent);
    Element *c = element(child);
    if (!p || !c)
        return;
    c->parent = parent;
    if (before == 0) {
        c->prev = p->last;
        c->next = 0;
        if (p->last)
            element(p->last)->next = child;
        else
            p->first = child;
        p->last = child;
    } else {
        Element *b = element(before);
        c->prev = b->prev;
        c->next = before;
        if (b->prev)
            element(b->prev)->next = child;
        else
            p->first = child;
        b->prev = child;
    }
    // The parent gains the child's cands plus its own weight; unlink subtracts the same sum, so
    // moving an element keeps the counts balanced.
    candsChanged(parent, c->cands + weight(*c));
    markDirty(child);
}

void Document::unlink(Handle child)
{
    Element *c = element(child);
    if (!c)
        return;
    // Paragraphs are detached and laid reset before the links change, so the element is laid out
    // again wherever it is inserted.
    detachPgfs(child);
    c->laid = 0;     // laid out again wherever it goes
    if (Element *p = element(c->parent)) {
        // Neighbours that are text or have no cands are marked dirty, as is the parent.
        for (Handle n : {c->prev, c->next})
            if (Element *ne = element(n); ne && (!ne->def || ne->cands == 0))
                markDirty(n);
        markDirty(c->parent);
        candsChanged(c->parent, -(c->cands + weight(*c)));
        if (c->prev)
            element(c->prev)->next = c->next;
        else
            p->first = c->next;
        if (c->next)
            element(c->next)->prev = c->prev;
        else
            p->last = c->prev;
    } else {
        // An element with no parent is a root: any flow root or book root naming it is cleared and
        // the document is marked modified.
        for (Handle fh : flows)
            if (Flow *f = flow(fh); f && f->root == child)
                f->root = 0;
        if (bookRoot == child)
            bookRoot = 0;
        modified = true;
    }
    // Links are zeroed so the element can be inserted again.
    c->parent = c->prev = c->next = 0;
}

void Document::freeHandle(Handle h)
{
    owned.erase(h);
    // The handle leaves the document's owned set and the session store together.
    Session::current()->store().destroy(h);
}

void Document::destroySubtree(Handle elem)
{
    Element *e = element(elem);
    if (!e)
        return;
    // A selection end inside the subtree moves to where it stood.
    auto inside = [&](Handle h) {
        for (Element *x = element(h); x; x = element(x->parent))
            if (x->handle() == elem)
                return true;
        return false;
    };
    // Selection ends inside the subtree move to where the subtree stood, its parent before its
    // next sibling, read before unlink clears those links.
    for (F_ElementLocT *loc : {&selection.beg, &selection.end})
        if ((loc->childId && inside(loc->childId)) || (loc->parentId && inside(loc->parentId)))
            *loc = F_ElementLocT{e->parent, e->next, 0};
    unlink(elem);
    // Iterative walk: an element's children are pushed before it is freed, since its child links
    // are read from it; each anchored object gets anchorGone and is freed.
    std::vector<Handle> stack{elem};
    while (!stack.empty()) {
        Handle h = stack.back();
        stack.pop_back();
        Element *x = element(h);
        if (!x)
            continue;
        for (Handle c = x->first; c; c = element(c)->next)
            stack.push_back(c);
        if (x->object) {
            anchorGone(x->object);
            freeHandle(x->object);
        }
        freeHandle(h);
    }
    // fixSelection runs only after the whole subtree is gone.
    fixSelection();
}

Handle Document::splitText(Handle leaf, int off)
{
    Element *e = element(leaf);
    if (!e || e->def)
        return 0;
    int len = u8Length(e->text);
    // Only a text leaf at a strictly inner character offset splits; 0 or the length gives 0.
    if (off <= 0 || off >= len)
        return 0;
    // Offsets count UTF-8 characters: splitting "héllo" at 2 leaves "hé" and makes "llo", the byte
    // offset being 3.
    size_t b = u8ByteOffset(e->text, off);
    Element &right = newText(e->text.substr(b));
    // The left leaf is looked up again after newText rather than reusing the earlier pointer.
    e = element(leaf);
    e->text.erase(b);
    // Both parts are the same text: the right keeps the character
    // properties too.
    right.textProps = e->textProps;
    insertBefore(e->parent, e->next, right.handle());
    // A selection end inside the right part follows it.
    for (F_ElementLocT *loc : {&selection.beg, &selection.end})
        if (loc->childId == leaf && loc->offset >= off) {
            loc->childId = right.handle();
            loc->offset -= off;
        }
    return right.handle();
}

// Gives a point before a child, offset 0: for text, offset 0 or less stands before the leaf, the
// length or more before its next sibling, and an inner offset splits the leaf, so "abc" at 1
// stands before the new "bc".
TreePoint Document::insertionPlace(TreePoint p)
{
    Element *c = element(p.child);
    if (c && !c->def) {
        int len = u8Length(c->text);
        if (p.off <= 0)
            return {c->parent, p.child, 0};
        if (p.off >= len)
            return {c->parent, c->next, 0};
        Handle right = splitText(p.child, p.off);
        return {element(right)->parent, right, 0};
    }
    // A point at an element or at the end drops its offset.
    return {p.parent, p.child, 0};
}

// ---------------------------------------------------------------------
// Order of points in the tree

bool Document::pointBefore(const TreePoint &a, const TreePoint &b) const
{
    // A point stands in its container: before a child (at an offset into
    // text), or at the end (child 0).
    auto container = [&](const TreePoint &p) { Element *c = element(p.child); return c ? c->parent : p.parent; };
    // The chain lists the ancestors root first, ending with the container itself.
    auto chain = [&](Handle from) {
        std::vector<Handle> up;
        for (Handle x = from; x; x = element(x) ? element(x)->parent : 0)
            up.push_back(x);
        std::reverse(up.begin(), up.end());
        return up;
    };
    std::vector<Handle> ca = chain(container(a)), cb = chain(container(b));
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    // Chains with no common first entry are in different trees.
    if (i == 0)
        return false;        // in different trees: no order
    // Each side's place among the common container's children: the child
    // it stands before (or inside), 0 for the end.
    auto slot = [&](const TreePoint &p, const std::vector<Handle> &c, bool &inside) {
        // inside is true when the chain goes below the common container; the slot is then the
        // container's child on that path, else the point's own child.
        inside = i < c.size();
        return inside ? c[i] : p.child;
    };
    bool inA, inB;
    Handle sa = slot(a, ca, inA), sb = slot(b, cb, inB);
    if (sa == sb) {
        // Standing before a child precedes a point inside it; two points standing directly at the
        // same child compare by offset.
        if (inA != inB)
            return inB;      // before a child comes before what is inside it
        return !inA && a.off < b.off;
    }
    // Slot 0 is the container's end, after every child.
    if (!sa || !sb)
        return sb == 0;      // the end comes last
    // Sibling order, looking both ways from one of them.
    for (Element *fw = element(sa), *bw = fw; fw || bw;) {
        fw = fw ? element(fw->next) : nullptr;
        bw = bw ? element(bw->prev) : nullptr;
        if (fw && fw->handle() == sb)
            return true;
        if (bw && bw->handle() == sb)
            return false;
    }
    return false;
}

} // namespace fmsim
