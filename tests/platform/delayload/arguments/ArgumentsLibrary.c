/* A shared library that the delay-load tests call through stubs of their own: its first function
   takes arguments in every register the calling convention passes them in and on the stack, so a
   stub that lost one on the first call shows it in the result; the second returns through memory. */
struct MorvaneTestTriple
{
    long a, b, c;
};

double morvane_test_mix(int i0, int i1, int i2, int i3, int i4, int i5, int i6, int i7, double d0, double d1, double d2,
    double d3, double d4, double d5, double d6, double d7, double d8)
{
    return (i0 * 1.0) + (i1 * 2.0) + (i2 * 3.0) + (i3 * 4.0) + (i4 * 5.0) + (i5 * 6.0) + (i6 * 7.0) + (i7 * 8.0)
        + (d0 * 10.0) + (d1 * 20.0) + (d2 * 30.0) + (d3 * 40.0) + (d4 * 50.0) + (d5 * 60.0) + (d6 * 70.0) + (d7 * 80.0)
        + (d8 * 90.0);
}

struct MorvaneTestTriple morvane_test_triple(long first, long step)
{
    struct MorvaneTestTriple triple = { first, first + step, first + 2 * step };
    return triple;
}
