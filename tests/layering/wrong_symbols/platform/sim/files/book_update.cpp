// The book update closing a document through the API's entry point.
extern "C" int F_ApiClose(int id, int flags);

namespace fmsim {
int updateBook(int book)
{
    return F_ApiClose(book, 0);
}
} // namespace fmsim
