// The driver over the model: nothing to find.
namespace fmsim {
int elementCount(int doc);

int scriptedAnswer()
{
    return 0;
}

int countAsUser(int doc)
{
    return elementCount(doc);
}
} // namespace fmsim
