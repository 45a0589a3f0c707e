// A list operation that declares a documents-layer function itself and
// calls it: no #include shows the use.
int hv_FixtureAttrCount(int elem);

int hv_FixtureListLength(int list)
{
    return hv_FixtureAttrCount(list);
}
