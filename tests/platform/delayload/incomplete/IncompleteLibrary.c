/* A shared library that takes a real library's SONAME (the build gives it) and exports none of its
   functions: the program that opens it in the real one's place must stop and say which is missing. */
int morvane_incomplete_library_marker(void)
{
    return 0;
}
