package volkaran.engine;

/** Marks the host application's activity class, which the engine's player creates at start-up. */
public interface GameActivity {}
