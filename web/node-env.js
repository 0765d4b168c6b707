// The wasm tests run under Node as a command-line program does: they take the temporary folder
// and the test shard to run from the shell's environment (a wasm program sees none of it by
// default).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name of ['TMPDIR', 'GTEST_TOTAL_SHARDS', 'GTEST_SHARD_INDEX']) {
    if (process.env[name] !== undefined)
      ENV[name] = process.env[name];
  }
});
