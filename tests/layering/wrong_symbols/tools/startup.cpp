// The plug-in's start-up; the connection calls it, and it calls down.
int hv_FixtureAttrCount(int elem);

extern "C" int F_ApiInitialize(int kind)
{
    return hv_FixtureAttrCount(kind);
}
