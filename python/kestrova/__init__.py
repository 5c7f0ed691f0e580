"""Kestrova's teletraffic calculations for Python: Erlang B, extended
Erlang B, Erlang C, Erlang A (call centres with abandonment) and Engset.

Every numeric function is a NumPy ufunc over the very C++ functions of the
calculator and its batch program ``kestrova-calc``, bit for bit: it takes
scalars, lists, NumPy arrays or pandas Series, broadcasts them against each
other, accepts ``out=``, and gives a NumPy float64 (a ``float``) for
scalars, an array for arrays and a Series for Series (all of one index,
which the result keeps).

Units: probabilities, blockings, service levels, shares and targets are
fractions (0.05, not 5 %); times are seconds; traffic is in erlangs.
Inputs outside a calculation's domain give NaN, never a warning. Every
function passes ufunc keywords (``out=``, ``where=`` …) on.
``page_text`` is the one exception: it takes the page's texts, with
percent where the page has percent, and gives the texts the page shows.

Large arrays run on threads by chunk without the GIL. The thread count is
the number of CPUs the process may use, or ``KESTROVA_THREADS``, or what
``set_threads`` sets. Ctrl-C stops a long call between chunks.
"""

import sys
from typing import NamedTuple

import numpy as np

from . import _core

__all__ = [
    "erlang_b", "erlang_b_lines", "erlang_b_traffic",
    "ext_erlang_b", "ext_erlang_b_lines", "ext_erlang_b_traffic",
    "erlang_c", "erlang_c_lq", "erlang_c_wq", "erlang_c_pt", "erlang_c_traffic",
    "erlang_c_lines", "erlang_c_lines_wq", "erlang_c_lines_lq", "erlang_c_lines_pt",
    "ErlangA", "erlang_a", "agents_for", "scheduled", "Engset", "engset", "engset_lines",
    "page_text", "set_threads", "get_threads",
]

# The interval that calls are counted over when none is given, seconds (as
# the batch program has it).
DEFAULT_INTERVAL = 3600.0

# The service levels of Erlang A by the batch program's names.
SL_DEFINITIONS = {"sl": 0, "sl_answered": 1, "sl_wait": 2, "sl_virtual": 3,
                  "sl_short_excluded": 4}


def _series_of(args):
    """The pandas Series among ``args``, if pandas is in use."""
    pandas = sys.modules.get("pandas")
    return [] if pandas is None else [x for x in args if isinstance(x, pandas.Series)]


def _run(ufunc, *args, **kwargs):
    # pandas 1.5 refuses a ufunc of several Series beside other inputs, so
    # Series of one index go in as arrays and come out as Series again.
    series = _series_of(args)
    index = series[0].index if series and "out" not in kwargs else None
    if index is not None:
        if any(not s.index.equals(index) for s in series):
            raise ValueError("the Series given have different indexes")
        args = [np.asarray(x) for x in args]
    result = ufunc(*args, **kwargs)
    _core.raise_pending()
    if index is None:
        return result
    pandas = sys.modules["pandas"]
    if ufunc.nout == 1:
        return pandas.Series(result, index=index)
    return tuple(pandas.Series(r, index=index) for r in result)


def erlang_b(a, n, **kwargs):
    """Blocking (a fraction) of ``a`` erlangs offered to ``n`` lines."""
    return _run(_core.erlang_b, a, n, **kwargs)


def erlang_b_lines(a, B, **kwargs):
    """Lines that ``a`` erlangs need for the target blocking ``B`` (a
    fraction, 0.00009 < B < 0.99991; 0 outside)."""
    return _run(_core.erlang_b_lines, B, a, **kwargs)


def erlang_b_traffic(n, B, **kwargs):
    """Traffic (erlangs) that ``n`` lines carry at the target blocking
    ``B`` (a fraction, 0.00009 < B < 0.99991; 0 outside)."""
    return _run(_core.erlang_b_traffic, B, n, **kwargs)


def ext_erlang_b(a, n, r, **kwargs):
    """Extended Erlang B: the blocking (a fraction) of ``n`` lines offered
    ``a`` fresh erlangs when the share ``r`` (0 … 1) of blocked calls
    retries."""
    return _run(_core.ext_erlang_b, a, n, r, **kwargs)


def ext_erlang_b_lines(a, B, r, **kwargs):
    """Lines that ``a`` fresh erlangs with recall share ``r`` need for the
    target blocking ``B`` (a fraction)."""
    return _run(_core.ext_erlang_b_lines, B, a, r, **kwargs)


def ext_erlang_b_traffic(n, B, r, **kwargs):
    """Fresh traffic (erlangs) that ``n`` lines carry at the target
    blocking ``B`` (a fraction) with recall share ``r``."""
    return _run(_core.ext_erlang_b_traffic, B, n, r, **kwargs)


_ERLANG_C_DOMAIN = (" NaN when a traffic or line count is above 5e8 or NaN, as the page "
                    "refuses it.")


def erlang_c(a, n, **kwargs):
    """Erlang C: the probability P(>0) (a fraction) that a call waits, ``a``
    erlangs on ``n`` lines."""
    return _run(_core.erlang_c, a, n, **kwargs)


def erlang_c_lq(a, n, **kwargs):
    """Erlang C: the mean number of waiting calls Lq."""
    return _run(_core.erlang_c_lq, a, n, **kwargs)


def erlang_c_wq(a, n, h, **kwargs):
    """Erlang C: the mean wait Wq of all calls, in the unit of the mean
    holding time ``h`` (seconds for seconds)."""
    return _run(_core.erlang_c_wq, a, n, h, **kwargs)


def erlang_c_pt(a, n, h, T, **kwargs):
    """Erlang C: the probability P(>T) (a fraction) that a call waits longer
    than ``T``, in the unit of ``h``."""
    return _run(_core.erlang_c_pt, a, n, h, T, **kwargs)


def erlang_c_traffic(n, P0, **kwargs):
    """Erlang C: the traffic (erlangs) at which ``n`` lines give the target
    P(>0) ``P0`` (a fraction, 0.0001 … 0.9999; 0 outside)."""
    return _run(_core.erlang_c_traffic, P0, n, **kwargs)


def erlang_c_lines(a, P0, **kwargs):
    """Erlang C: the lines that ``a`` erlangs need for P(>0) at most ``P0``
    (a fraction, 0.0001 … 0.9999; 0 outside)."""
    return _run(_core.erlang_c_lines, P0, a, **kwargs)


def erlang_c_lines_wq(a, h, Wq, **kwargs):
    """Erlang C: the lines for a mean wait Wq at most ``Wq`` (unit of
    ``h``)."""
    return _run(_core.erlang_c_lines_wq, Wq, a, h, **kwargs)


def erlang_c_lines_lq(a, Lq, **kwargs):
    """Erlang C: the lines for a mean queue Lq at most ``Lq``."""
    return _run(_core.erlang_c_lines_lq, Lq, a, **kwargs)


def erlang_c_lines_pt(a, h, T, Pt, **kwargs):
    """Erlang C: the lines for P(>T) at most ``Pt`` (a fraction), ``T`` in
    the unit of ``h``."""
    return _run(_core.erlang_c_lines_pt, Pt, a, h, T, **kwargs)


for _f in (erlang_c, erlang_c_lq, erlang_c_wq, erlang_c_pt, erlang_c_traffic, erlang_c_lines,
           erlang_c_lines_wq, erlang_c_lines_lq, erlang_c_lines_pt):
    _f.__doc__ += _ERLANG_C_DOMAIN


class ErlangA(NamedTuple):
    """The measures of a group of agents, by the batch program's names;
    fractions and seconds."""
    wait_prob: object     # P(W > 0): the caller finds every agent busy
    abandon_prob: object  # P(Ab)
    asa: object           # mean wait of answered callers, s
    mean_wait: object     # mean wait of all callers, s
    queue: object         # mean number of callers waiting
    sl: object            # answered within T / offered
    sl_answered: object   # answered within T / answered
    sl_wait: object       # waits ending (answered or abandoned) within T / offered
    sl_virtual: object    # P(a caller of unlimited patience waits at most T)
    sl_short_excluded: object  # answered within T / (offered - abandoned within T)
    occupancy: object     # mean share of busy agents


def _traffic(a, calls, aht, interval):
    """The traffic in erlangs: ``a``, or ``calls · aht / interval``."""
    if (a is None) == (calls is None):
        raise TypeError("give either a or calls")
    if a is not None:
        return a
    return np.multiply(calls, aht) / np.asarray(interval, dtype=float)


def erlang_a(a=None, *, agents, aht, patience, T=20, calls=None, interval=DEFAULT_INTERVAL,
             **kwargs):
    """Erlang A (M/M/n+M): the measures of ``agents`` agents offered ``a``
    erlangs (or ``calls`` calls per ``interval`` seconds), mean handling
    time ``aht`` s, mean patience ``patience`` s (0 and inf allowed) and
    service-level threshold ``T`` s. Gives an ``ErlangA``; NaN members
    outside the domain (a ≤ 1e5, whole agents 1 … 1e6, aht 1 … 86400,
    patience 0.1 … 1e9, T 0 … 86400)."""
    a = _traffic(a, calls, aht, interval)
    inputs = (a, agents, aht, patience, T)
    if not kwargs and all(isinstance(x, (int, float)) for x in inputs):
        return ErlangA(*_core.erlang_a_row(*inputs))
    return ErlangA(*_run(_core.erlang_a, *inputs, **kwargs))


def agents_for(a=None, *, aht, patience, T=20, sl_target=None, sl_definition="sl",
               abandon_max=None, asa_max=None, occupancy_max=None, calls=None,
               interval=DEFAULT_INTERVAL, **kwargs):
    """The fewest agents that meet every target given: the service level
    ``sl_definition`` (sl, sl_answered, sl_wait, sl_virtual or
    sl_short_excluded) at least ``sl_target``, P(Ab) at most
    ``abandon_max``, ASA at most ``asa_max`` seconds, occupancy at most
    ``occupancy_max`` (fractions). The load as for ``erlang_a``. 0 when no count up to 1e6 meets them; NaN outside the
    domain or without a target."""
    a = _traffic(a, calls, aht, interval)
    if isinstance(sl_definition, str):
        level = SL_DEFINITIONS.get(sl_definition.strip().lower(), np.nan)
    else:
        level = [SL_DEFINITIONS.get(str(d).strip().lower(), np.nan) for d in sl_definition]
    targets = [np.nan if t is None else t for t in (sl_target, abandon_max, asa_max,
                                                     occupancy_max)]
    return _run(_core.agents_for, a, aht, patience, T, targets[0], level, *targets[1:],
                **kwargs)


def scheduled(agents, shrinkage, **kwargs):
    """The agents to schedule so that ``agents`` remain after the share
    ``shrinkage`` (a fraction) is lost: ⌈agents / (1 − shrinkage)⌉ taken
    exactly."""
    return _run(_core.scheduled, agents, shrinkage, **kwargs)


class Engset(NamedTuple):
    """The congestions of an Engset group, fractions, and the carried
    traffic in erlangs."""
    time_congestion: object
    call_congestion: object
    traffic_congestion: object
    carried: object


def _beta(beta, alpha):
    if (beta is None) == (alpha is None):
        raise TypeError("give either beta or alpha")
    return beta if alpha is None else _run(_core.engset_beta, alpha)


def engset(sources, lines, *, beta=None, alpha=None, **kwargs):
    """Engset: ``sources`` sources on ``lines`` lines, each offering
    ``beta`` erlangs when idle (or ``alpha`` erlangs when never blocked,
    0 < alpha < 1). Gives an ``Engset``; NaN outside the domain."""
    return Engset(*_run(_core.engset, sources, lines, _beta(beta, alpha), **kwargs))


def engset_lines(sources, target, *, beta=None, alpha=None, **kwargs):
    """Engset: the fewest lines whose call congestion is at most ``target``
    (a fraction)."""
    return _run(_core.engset_lines, target, sources, _beta(beta, alpha), **kwargs)


def _page_text(value):
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, np.bool_)):
        raise TypeError("a field takes a number or a text, not a truth value")
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    return repr(float(value))


def page_text(command, **fields):
    """The texts the page shows, as ``kestrova-calc COMMAND field=value``
    writes them, UTF-8: the command (``erlangb``, ``erlangc-lines-pt``,
    ``erlanga-agents`` …) on the fields given by the batch program's names
    (``a``, ``n``, ``Bt`` …), as the page reads them: percent where the page
    has percent, texts as typed. A number is typed as its shortest text
    (0.15 as "0.15"). Gives a dict of the fields the command writes, and
    ``message``, ``caption`` and ``fault`` for a refused row; each a str
    when every field is a scalar, else a list of str over the rows (the
    sequences all of one length, scalars repeated)."""
    names = list(fields)
    columns = []
    rows = None
    for name in names:
        value = fields[name]
        if isinstance(value, str) or np.ndim(value) == 0:
            columns.append(value)
            continue
        value = list(np.asarray(value, dtype=object).ravel())
        if rows is not None and len(value) != rows:
            raise ValueError("the fields' sequences differ in length")
        rows = len(value)
        columns.append(value)
    count = 1 if rows is None else rows
    texts = [[_page_text(v) for v in c] if isinstance(c, list) else [_page_text(c)] * count
             for c in columns]
    writes, values, messages, captions, faults = _core.page_rows(command, names, texts)
    result = dict(zip(writes, values))
    result.update(message=messages, caption=captions, fault=faults)
    if rows is None:
        return {k: v[0] for k, v in result.items()}
    return result


def set_threads(n):
    """Use ``n`` threads (at least 1) for large arrays from now on."""
    _core.set_threads(n)


def get_threads():
    """The thread count for large arrays."""
    return _core.get_threads()
