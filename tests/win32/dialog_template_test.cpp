/*
 * dialog_template_test.cpp -- a dialog file made into a Windows template
 * (platform/win32/dialogs_to_rc.py, then windres) as Windows reads it: the
 * sample dialog of tests/win32/dialog_template/, compiled into this test
 * program as the DLL's dialogs are into the DLL, found by its name in
 * capitals and read back control by control.
 */
#include <gtest/gtest.h>

#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Control {
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    std::wstring cls;      /* a class name, or "#" and the atom's number */
    std::wstring text;
};

struct Template {
    DWORD style;
    short x, y, cx, cy;
    std::wstring title;
    std::vector<Control> controls;
};

/* A string or an ordinal (0xFFFF, then the number) of a template. */
std::wstring readSzOrOrd(const WORD *&p)
{
    if (*p == 0xFFFF) {
        std::wstring ord = L"#" + std::to_wstring(p[1]);
        p += 2;
        return ord;
    }
    std::wstring s(reinterpret_cast<const wchar_t *>(p));
    p += s.size() + 1;
    return s;
}

const WORD *alignDword(const WORD *p, const BYTE *base)
{
    size_t offset = size_t(reinterpret_cast<const BYTE *>(p) - base);
    return reinterpret_cast<const WORD *>(base + ((offset + 3) & ~size_t(3)));
}

/* The DLGTEMPLATEEX layout, as Windows documents it. */
bool readTemplate(const wchar_t *name, Template &out)
{
    HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(5));
    if (!found)
        return false;
    const BYTE *base = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, found)));
    const WORD *p = reinterpret_cast<const WORD *>(base);
    if (p[0] != 1 || p[1] != 0xFFFF)
        return false;
    const DWORD *d = reinterpret_cast<const DWORD *>(p + 2);
    out.style = d[2];
    p = reinterpret_cast<const WORD *>(d + 3);
    WORD count = *p++;
    out.x = short(*p++), out.y = short(*p++), out.cx = short(*p++), out.cy = short(*p++);
    readSzOrOrd(p);                            /* menu */
    readSzOrOrd(p);                            /* class */
    out.title = readSzOrOrd(p);
    if (out.style & DS_SETFONT) {
        p += 2;                                /* point size, weight */
        p += 1;                                /* italic, character set */
        readSzOrOrd(p);                        /* typeface */
    }
    for (WORD i = 0; i < count; ++i) {
        p = alignDword(p, base);
        Control c;
        d = reinterpret_cast<const DWORD *>(p);
        c.style = d[2];
        p = reinterpret_cast<const WORD *>(d + 3);
        c.x = short(*p++), c.y = short(*p++), c.cx = short(*p++), c.cy = short(*p++);
        c.id = *reinterpret_cast<const DWORD *>(p);
        p += 2;
        c.cls = readSzOrOrd(p);
        c.text = readSzOrOrd(p);
        WORD extra = *p++;
        p = reinterpret_cast<const WORD *>(reinterpret_cast<const BYTE *>(p) + extra);
        out.controls.push_back(c);
    }
    return true;
}

bool classIs(const std::wstring &cls, const wchar_t *name, int atom)
{
    return _wcsicmp(cls.c_str(), name) == 0 || cls == L"#" + std::to_wstring(atom);
}

TEST(DialogTemplate, TheSampleIsFoundByItsNameInCapitalsWithItsTitleSizeAndPlace)
{
    Template t;
    ASSERT_TRUE(readTemplate(L"HV_DIALOG_SAMPLE", t));
    EXPECT_EQ(t.title, L"A \"quoted\" title");
    EXPECT_EQ(t.x, 40);
    EXPECT_EQ(t.y, 30);
    EXPECT_EQ(t.cx, 200);
    EXPECT_EQ(t.cy, 120);
    EXPECT_TRUE(t.style & WS_CAPTION);
    EXPECT_EQ(t.controls.size(), 14u);
}

TEST(DialogTemplate, EachItemIsAControlOfItsKindWithItsIdPlaceSizeAndText)
{
    Template t;
    ASSERT_TRUE(readTemplate(L"HV_DIALOG_SAMPLE", t));
    ASSERT_EQ(t.controls.size(), 14u);
    /* The kind is the style's bits under the class's type mask. */
    const DWORD button = BS_TYPEMASK, stat = SS_TYPEMASK, combo = 0x3;
    struct { DWORD id; const wchar_t *cls; int atom; DWORD mask, kind; short x, y, cx, cy; const wchar_t *text; } rows[] = {
        {100, L"Static", 0x82, stat, SS_LEFT, 0, 0, 0, 0, L""},
        {101, L"Button", 0x80, button, BS_GROUPBOX, 7, 7, 180, 40, L""},
        {102, L"Static", 0x82, stat, SS_LEFT, 11, 3, 80, 8, L"Path C:\\temp"},
        {103, L"Button", 0x80, button, BS_DEFPUSHBUTTON, 140, 100, 50, 14, L"OK"},
        {104, L"Button", 0x80, button, BS_PUSHBUTTON, 7, 117, 50, 14, L"Cancel"},  /* below the one before */
        {105, L"Button", 0x80, button, BS_AUTOCHECKBOX, 7, 134, 60, 10, L"Check"},
        {106, L"Button", 0x80, button, BS_AUTORADIOBUTTON, 14, 60, 40, 10, L"One"},
        {107, L"Button", 0x80, button, BS_AUTORADIOBUTTON, 60, 60, 40, 10, L"Two"},
        {108, L"Button", 0x80, button, BS_AUTORADIOBUTTON, 100, 60, 40, 10, L"Other"},
        {109, L"Static", 0x82, stat, SS_ETCHEDFRAME, 150, 60, 10, 10, L"arrowdn"},
        {110, L"ListBox", 0x83, LBS_NOTIFY, LBS_NOTIFY, 14, 75, 60, 30, L""},
        {111, L"Edit", 0x81, ES_AUTOHSCROLL, ES_AUTOHSCROLL, 80, 75, 60, 12, L"typed"},
        {112, L"ComboBox", 0x85, combo, CBS_DROPDOWNLIST, 80, 90, 60, 40, L""},
        {113, L"Button", 0x80, button, BS_AUTO3STATE, 150, 75, 50, 10, L"Three"},
    };
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const Control &c = t.controls[i];
        const auto &r = rows[i];
        EXPECT_EQ(c.id, r.id) << i;
        EXPECT_TRUE(classIs(c.cls, r.cls, r.atom)) << r.id;
        EXPECT_EQ(c.style & r.mask, r.kind) << r.id;
        EXPECT_EQ(c.x, r.x) << r.id;
        EXPECT_EQ(c.y, r.y) << r.id;
        EXPECT_EQ(c.cx, r.cx) << r.id;
        EXPECT_EQ(c.cy, r.cy) << r.id;
        EXPECT_EQ(c.text, r.text) << r.id;
        EXPECT_TRUE(c.style & WS_CHILD) << r.id;
    }
    /* The starting states: greyed, hidden, and the radio groups' starts. */
    EXPECT_TRUE(t.controls[5].style & WS_DISABLED);
    EXPECT_FALSE(t.controls[4].style & WS_DISABLED);
    EXPECT_FALSE(t.controls[8].style & WS_VISIBLE);
    EXPECT_TRUE(t.controls[7].style & WS_VISIBLE);
    EXPECT_TRUE(t.controls[6].style & WS_GROUP);
    EXPECT_FALSE(t.controls[7].style & WS_GROUP);
    EXPECT_TRUE(t.controls[8].style & WS_GROUP);
}

}  // namespace
