// Entry points over the model below them: nothing to find.
namespace fmsim {
int elementCount(int doc);
}

extern "C" int F_ApiGetInt(int doc, int obj, int prop)
{
    return fmsim::elementCount(doc) + obj + prop;
}
