"""The kestrova module against the C++ functions (kestrova_values_dump,
KESTROVA_REF), the batch program (kestrova-calc, KESTROVA_CALC) and the
high-precision Erlang A tables."""

import csv
import io
import math
import os
import re
import signal
import subprocess
import sys
import threading
import warnings
from pathlib import Path

import numpy as np
import pytest

import kestrova
from kestrova import _core

REF = os.environ.get("KESTROVA_REF")
CALC = os.environ.get("KESTROVA_CALC")
ROOT = Path(__file__).resolve().parents[2]
ROWS = 20000

# Odd values sprinkled among the generated ones: signed zeros, a negative,
# NaN, infinities, a huge value, 2**24 + 1 (no float32), subnormals.
ODD = np.array([0.0, -0.0, -1.0, np.nan, np.inf, -np.inf, 1e18, 2.0**24 + 1, 5e-324, 1e-310])
# The Erlang C traffic and line arguments keep the page's limit: beyond it
# the sums would run for minutes, and the module gives NaN.
ERLANG_C_LIMIT = 5e8


def uniform(rng, lo, hi):
    return lambda: rng.uniform(lo, hi, ROWS)


def whole(rng, lo, hi):
    return lambda: rng.integers(lo, hi, ROWS).astype(float)


def choice(rng, values):
    return lambda: rng.choice(np.array(values, dtype=float), ROWS)


def generated(name):
    """The columns of `name`'s inputs, and which of them the Erlang C
    limit applies to."""
    rng = np.random.default_rng(abs(hash(name)) % 2**32)
    u = lambda lo, hi: uniform(rng, lo, hi)
    w = lambda lo, hi: whole(rng, lo, hi)
    c = lambda *values: choice(rng, values)
    tables = {
        "erlang_b": ([u(0, 300), u(0, 400)], []),
        "erlang_b_traffic": ([u(0, 1), u(0, 300)], []),
        "erlang_b_lines": ([u(0, 1), u(0, 300)], []),
        "ext_erlang_b": ([u(0, 100), u(0, 150), u(0, 1)], []),
        "ext_erlang_b_lines": ([u(0, 0.5), u(0, 20), u(0, 1)], []),
        "ext_erlang_b_traffic": ([u(0, 0.5), w(0, 20), u(0, 1)], []),
        "erlang_c": ([u(0, 300), u(0, 400)], [0, 1]),
        "erlang_c_lq": ([u(0, 300), u(0, 400)], [0, 1]),
        "erlang_c_wq": ([u(0, 300), u(0, 400), u(0, 600)], [0, 1]),
        "erlang_c_pt": ([u(0, 300), u(0, 400), u(0, 600), u(0, 60)], [0, 1]),
        "erlang_c_traffic": ([u(0, 1), u(0, 300)], [1]),
        "erlang_c_lines": ([u(0, 1), u(0, 300)], [1]),
        "erlang_c_lines_wq": ([u(0, 30), u(0, 300), u(0, 600)], [1]),
        "erlang_c_lines_lq": ([u(0, 5), u(0, 300)], [1]),
        "erlang_c_lines_pt": ([u(0, 1), u(0, 300), u(0, 600), u(0, 60)], [1]),
        "erlang_a": ([u(0, 300), w(1, 350), u(1, 600), c(0, 60, 300, np.inf), u(0, 60)], []),
        "agents_for": ([u(0, 100), u(1, 600), c(0, 60, 300, np.inf), u(0, 60),
                        c(np.nan, 0.5, 0.8, 0.95), w(0, 5), c(np.nan, 0.02, 0.05),
                        c(np.nan, 10, 30), c(np.nan, 0.85, 0.95)], []),
        "scheduled": ([w(0, 2000), u(0, 1)], []),
        "engset": ([w(1, 300), w(0, 300), u(0, 2)], []),
        "engset_lines": ([u(0, 1), w(1, 300), u(0, 2)], []),
        "engset_beta": ([u(0, 1)], []),
    }
    makers, limited = tables[name]
    columns = []
    for k, make in enumerate(makers):
        column = make()
        # agents_for's level stays whole: its refusal is tested apart.
        if not (name == "agents_for" and k == 5):
            odd = rng.random(ROWS) < 0.02
            column[odd] = rng.choice(ODD, odd.sum())
        columns.append(column)
    return columns, limited


def reference(name, columns, outputs):
    rows = np.ascontiguousarray(np.stack(columns, axis=1))
    done = subprocess.run([REF, name], input=rows.tobytes(), capture_output=True, check=True)
    return np.frombuffer(done.stdout, dtype=np.float64).reshape(len(rows), outputs)


@pytest.fixture
def threads():
    saved = kestrova.get_threads()
    yield kestrova.set_threads
    kestrova.set_threads(saved)


UFUNCS = [name for name in dir(_core) if isinstance(getattr(_core, name), np.ufunc)]


def test_every_calculation_is_a_ufunc():
    assert len(UFUNCS) == 21


@pytest.mark.skipif(REF is None, reason="KESTROVA_REF names no reference program")
@pytest.mark.parametrize("name", UFUNCS)
def test_every_bit_as_the_cpp_functions(name, threads):
    ufunc = getattr(_core, name)
    columns, limited = generated(name)
    refused = np.zeros(ROWS, dtype=bool)
    for k in limited:
        refused |= ~(columns[k] <= ERLANG_C_LIMIT)
    # The reference gets a harmless row where the module refuses.
    sent = [np.where(refused, 0.0, c) for c in columns]
    expected = reference(name, sent, ufunc.nout).copy()
    expected[refused] = np.nan
    for count in (1, 8):
        threads(count)
        got = ufunc(*columns)
        got = np.stack(got if ufunc.nout > 1 else [got], axis=1)
        same = got.view(np.uint64) == expected.view(np.uint64)
        assert same.all(), f"{count} threads: row {np.argwhere(~same)[0]} differs"


def test_erlang_c_refuses_beyond_the_page_limit_at_once():
    assert np.isnan(kestrova.erlang_c(1e9, 2e9))
    assert np.isnan(kestrova.erlang_c_lines(1e18, 0.2))
    assert np.isnan(kestrova.erlang_c_traffic(np.inf, 0.2))
    assert kestrova.erlang_c(4e8, 4e8) == 1


@pytest.mark.parametrize("level", [5, -1, 0.5, np.nan])
def test_an_unknown_service_level_gives_nan(level):
    assert np.isnan(_core.agents_for(100, 180, 300, 20, 0.8, level, np.nan, np.nan, np.nan))
    assert np.isnan(kestrova.agents_for(100, aht=180, patience=300, sl_target=0.8,
                                        sl_definition="sl_fast"))


def read_reference_table():
    text = (ROOT / "tests/erlanga/erlanga_reference.inc").read_text()
    number = r"(-?[0-9.e+-]+|Infinity)"
    rows = []
    for match in re.finditer(r'\{"(\w+)",\s*' + r",\s*".join([number] * 5) + r",\s*\{([^}]*)\}",
                             text):
        values = [math.inf if v == "Infinity" else float(v) for v in match.groups()[1:6]]
        measures = [float(v) for v in match.group(7).replace("\n", " ").split(",")]
        rows.append((match.group(1), values, measures))
    return rows


REFERENCE_ROWS = read_reference_table()
FRACTIONS = {"wait_prob", "abandon_prob", "sl", "sl_answered", "sl_wait", "sl_virtual",
             "sl_short_excluded", "occupancy"}


def test_the_reference_table_is_read_whole():
    assert len(REFERENCE_ROWS) > 150


def test_erlang_a_agrees_with_the_high_precision_tables():
    a, n, aht, patience, T = np.array([r[1] for r in REFERENCE_ROWS]).T
    got = kestrova.erlang_a(a, agents=n, aht=aht, patience=patience, T=T)
    expected = np.array([r[2] for r in REFERENCE_ROWS])
    for k, field in enumerate(kestrova.ErlangA._fields):
        allowed = 1e-12 * np.abs(expected[:, k])
        if field in FRACTIONS:
            allowed = np.maximum(allowed, 1e-15)
        g, e = getattr(got, field), expected[:, k]
        with np.errstate(invalid="ignore"):
            ok = (g == e) | (np.abs(g - e) <= allowed)
        assert ok.all(), [REFERENCE_ROWS[i][0] for i in np.flatnonzero(~ok)]


def test_shapes_broadcast_and_scalars():
    grid = kestrova.erlang_b(np.arange(1, 4.0)[:, None], np.arange(1, 6.0))
    assert grid.shape == (3, 5)
    assert grid[1, 2] == kestrova.erlang_b(2, 3)
    assert isinstance(kestrova.erlang_b(10, 15), float)
    out = np.empty(3)
    assert kestrova.erlang_b([1, 2, 3], 5, out=out) is out
    measures = kestrova.erlang_a(calls=600, interval=1800, aht=180, patience=120,
                                 agents=np.arange(50, 70))
    assert measures.sl.shape == (20,)
    one = kestrova.erlang_a(600 * 180 / 1800, agents=61, aht=180, patience=120)
    assert [m[11] for m in measures] == list(one)


def test_a_series_keeps_its_index():
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame({"a": [10.0, 20.0], "n": [15, 25]}, index=["x", "y"])
    blocking = kestrova.erlang_b(frame.a, frame.n)
    assert isinstance(blocking, pd.Series) and list(blocking.index) == ["x", "y"]
    measures = kestrova.erlang_a(frame.a, agents=frame.n, aht=180, patience=120)
    assert list(measures.sl.index) == ["x", "y"]
    assert measures.sl["y"] == kestrova.erlang_a(20, agents=25, aht=180, patience=120).sl
    with pytest.raises(ValueError):
        kestrova.erlang_b(frame.a, frame.n.reset_index(drop=True))


def test_the_batch_programs_examples():
    assert kestrova.erlang_b_lines(100, 0.01) == 117
    assert kestrova.agents_for(calls=600, interval=1800, aht=180, patience=120, sl_target=0.8,
                               abandon_max=0.05) == 61
    assert kestrova.scheduled(61, 0.3) == 88
    assert kestrova.engset(10, 3, alpha=0.2 / 1.2).call_congestion == pytest.approx(
        kestrova.engset(10, 3, beta=0.2).call_congestion, rel=1e-15)


def test_odd_inputs_raise_no_floating_point_warning(threads):
    for count in (1, 8):
        threads(count)
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            for name in UFUNCS:
                ufunc = getattr(_core, name)
                odd = np.resize(ODD, 30000)
                ufunc(*[np.roll(odd, k) for k in range(ufunc.nin)])


def test_the_gil_is_released(threads):
    threads(1)
    turns = 0
    running = threading.Event()
    finished = threading.Event()

    def count():
        nonlocal turns
        running.set()
        while not finished.is_set():
            turns += 1

    counter = threading.Thread(target=count)
    counter.start()
    running.wait()
    before = turns
    kestrova.erlang_b_traffic(np.linspace(1, 500, 20000), 0.01)
    during = turns - before
    finished.set()
    counter.join()
    # With the GIL held the counter would get a few switch intervals at most.
    assert during > 10000


def test_ctrl_c_stops_a_long_call_between_chunks(threads):
    threads(1)
    # A shell starts a background job with SIGINT ignored; Python then
    # installs no handler of its own.
    saved = signal.signal(signal.SIGINT, signal.default_int_handler)
    out = np.full(200000, -7.0)
    timer = threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        kestrova.agents_for(np.linspace(100, 200, out.size), aht=180, patience=300,
                            sl_target=0.8, out=out)
    timer.join()
    signal.signal(signal.SIGINT, saved)
    assert (out == -7).any() and (out != -7).any()


def threads_in(code, env=None):
    done = subprocess.run([sys.executable, "-c", code + "; import kestrova; "
                           "print(kestrova.get_threads())"], capture_output=True, text=True,
                          check=True, env=dict(os.environ, **(env or {})))
    return int(done.stdout)


def test_the_thread_count_follows_the_cpus_allowed_and_the_environment():
    assert threads_in("import os; os.sched_setaffinity(0, {0})") == 1
    assert threads_in("import os", {"KESTROVA_THREADS": "3"}) == 3
    with pytest.raises(ValueError):
        kestrova.set_threads(0)


def calc_csv(command, header, rows):
    text = ",".join(header) + "\n" + "".join(",".join(r) + "\n" for r in rows)
    done = subprocess.run([CALC, command, "--csv", "-"], input=text.encode(),
                          capture_output=True, check=False)
    return list(csv.DictReader(io.StringIO(done.stdout.decode("utf-8"))))


def assert_same_as_calc(command, fields, rows):
    got = kestrova.page_text(command, **{f: [r[k] for r in rows] for k, f in enumerate(fields)})
    expected = calc_csv(command, fields, rows)
    assert len(expected) == len(rows)
    for key, column in got.items():
        assert column == [e[key] for e in expected], key


@pytest.mark.skipif(CALC is None, reason="KESTROVA_CALC names no batch program")
def test_page_text_is_the_batch_programs_on_a_large_file():
    rng = np.random.default_rng(7)
    a = [repr(v) for v in rng.uniform(0.01, 1000, 100000).round(2)]
    n = [str(v) for v in rng.integers(1, 1200, 100000)]
    a[::997] = ["x"] * len(a[::997])
    n[::1009] = ["2e18"] * len(n[::1009])
    assert_same_as_calc("erlangb", ["a", "n"], list(zip(a, n)))


@pytest.mark.skipif(CALC is None, reason="KESTROVA_CALC names no batch program")
@pytest.mark.parametrize("command, fields, rows", [
    ("erlangb-lines", ["a", "Bt"], [("10", "1"), ("100", "0.001"), ("5", "")]),
    ("exterlangb-traffic", ["n", "Bt", "r"], [("20", "1", "50"), ("0", "1", "50")]),
    ("erlangc-lines-pt", ["a", "h", "T", "PT"], [("10", "180", "20", "10"), ("1e9", "1", "1", "1")]),
    ("erlanga-agents", ["calls", "interval", "aht", "patience", "sl_target", "abandon_max"],
     [("600", "1800", "180", "120", "80", "5"), ("600", "1800", "180", "120", "", "")]),
    ("engset", ["sources", "lines", "beta"], [("10", "3", "0.2"), ("", "3", "0.2")]),
    ("erlangb", ["呼量", "回線数"], [("10", "15"), ("-1", "15")]),
])
def test_page_text_of_each_page(command, fields, rows):
    assert_same_as_calc(command, fields, rows)


def test_page_text_of_scalars():
    assert kestrova.page_text("erlangb", a=10, n=15) == {
        "B": "3.650", "message": "", "caption": "", "fault": ""}
    with pytest.raises(ValueError):
        kestrova.page_text("erlangx", a=10)
