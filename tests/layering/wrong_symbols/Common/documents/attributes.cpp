// The documents layer over the text layer below and the platform's entry
// points: nothing to find.
extern "C" int F_ApiGetInt(int doc, int obj, int prop);
int hv_FixtureListLength(int list);

int hv_FixtureAttrCount(int elem)
{
    return hv_FixtureListLength(elem) + F_ApiGetInt(0, elem, 1);
}
