// The model calling the driver above it and the plug-in's own code.
int hv_FixtureListLength(int list);
namespace fmsim {
void fail(int code);
int scriptedAnswer();

struct Document {
    int size() const;
};

int Document::size() const
{
    return 1;
}

int elementCount(int doc)
{
    if (doc < 0)
        fail(1);
    return scriptedAnswer() + hv_FixtureListLength(doc);
}
} // namespace fmsim
