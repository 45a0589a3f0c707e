// A command reaching into the simulation's model directly, and into the
// connection above the plug-in.
namespace fmsim {
int elementCount(int doc);
}
extern "C" int F_FixtureConnect(int kind);

int ar_FixtureCommand(int doc)
{
    return fmsim::elementCount(doc) + F_FixtureConnect(doc);
}
