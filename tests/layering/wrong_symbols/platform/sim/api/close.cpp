// The entry point that closes an object.
extern "C" int F_ApiClose(int id, int flags)
{
    return id + flags;
}
