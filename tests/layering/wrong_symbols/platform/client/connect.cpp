// The connection hands FrameMaker the plug-in's callbacks: nothing to find.
extern "C" int F_ApiInitialize(int kind);

extern "C" int F_FixtureConnect(int kind)
{
    return F_ApiInitialize(kind);
}
