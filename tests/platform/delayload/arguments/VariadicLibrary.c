/* A shared library whose one function takes a variable list of doubles, which arrive in vector
   registers only while %al, which counts them, survives the stub's first call. */
#include <stdarg.h>

double morvane_test_sum_doubles(int count, ...)
{
    va_list list;
    double sum = 0.0;
    va_start(list, count);
    for (int i = 0; i < count; ++i)
    {
        sum += va_arg(list, double) * (i + 1);
    }
    va_end(list);
    return sum;
}
