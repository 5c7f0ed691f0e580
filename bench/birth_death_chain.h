// The Erlang A measures the plain way, as the reference that erlanga's
// closed forms are timed and checked against: the stationary distribution of
// the M/M/n+M chain built state by state, and the service levels from the
// transient of one tagged caller's place in the queue (uniformization). Not
// part of the product: its cost grows with n and with the threshold.
#pragma once

#include "erlanga/erlanga.h"

// BirthDeathMeasures: the measures of Evaluate for a erlangs, n agents
// (whole), handling time aht, patience and threshold T in seconds.
//
// Domain: a > 0, 0 < patience < +infinity, and inputs whose state ratios
// stay within the double range (below n the states grow like 1/ErlangB).
// The queue is cut where its states fall below NegligibleState of the
// largest.
erlanga::Measures BirthDeathMeasures(double a, double n, double aht, double patience, double T);

constexpr double NegligibleState = 1e-22;
