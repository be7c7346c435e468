file(REMOVE_RECURSE
  "libtarvesk_chart.a"
)
