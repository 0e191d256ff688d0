#pragma once
// PENDING: the parsers' benchmarks.
