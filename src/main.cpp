/*
 * The whole program runs inside app::run; main only starts it.
 */
#include "app/run.hpp"

int main() { morquil::app::run(); }
