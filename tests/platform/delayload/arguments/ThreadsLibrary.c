/* A shared library whose one function many threads of the delay-load tests call first at once. */
int morvane_test_threads_twice(int value)
{
    return 2 * value;
}
