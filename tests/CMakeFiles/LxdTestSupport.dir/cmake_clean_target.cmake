file(REMOVE_RECURSE
  "libLxdTestSupport.a"
)
