#pragma once
// PENDING: the pages' and the whole highlight's benchmarks.
