// A host action that goes past the driver into the model and the files;
// a member of an object the driver hands out is its own to use.
namespace fmsim {
struct Document {
    int size() const;
};
int countAsUser(int doc);
int elementCount(int doc);
int updateBook(int book);
} // namespace fmsim

int hostCount(const fmsim::Document &doc)
{
    return fmsim::countAsUser(doc.size()) + fmsim::elementCount(doc.size()) + fmsim::updateBook(doc.size());
}
