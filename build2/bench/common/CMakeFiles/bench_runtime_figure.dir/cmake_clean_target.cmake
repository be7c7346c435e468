file(REMOVE_RECURSE
  "libbench_runtime_figure.a"
)
