package com.brindlefox.VanityGlowParlor;

/**
 * Runs the game. Call start once on the thread that will run the frames (a render thread),
 * then step on that same thread once per display frame. Touches, the back key, pause, resume,
 * resize and the safe area may come from any thread; they take effect at the next step. Load the library first
 * (System.loadLibrary("vanityglow_jni") in the Application): it binds these natives and the
 * ad callbacks as it loads.
 */
public class GameLoop {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /**
     * Starts the game on the calling thread. resDir is the unpacked res/ folder (copied out
     * of the APK's assets on first run), dataDir a private writable folder, width and height
     * the surface in points. False when already started or the arguments are unusable.
     */
    public static native boolean start(String resDir, String dataDir, int width, int height);

    /**
     * Runs one frame of dt seconds (at most 0.1 counts). False when the game has ended, or
     * when called before start or on another thread (then nothing runs).
     */
    public static native boolean step(float dt);

    /** A touch in surface points, y down, as MotionEvent gives it; id tells fingers apart. */
    public static native void touch(int phase, int id, float x, float y);

    /** The back key (onBackPressed). */
    public static native void back();

    /** The activity's onPause: the game stops its animation. */
    public static native void pause();

    /** The activity's onResume. */
    public static native void resume();

    /**
     * The surface changed size (rotation, split screen, a resized window): its new width and
     * height in points (64 to 8192). The game re-fits to it and keeps its state.
     */
    public static native void resize(int width, int height);

    /**
     * The parts of the surface under a notch, a cut-out or the home strip, in points from each
     * edge (WindowInsets' system bars and display cut-out); all 0 when the whole surface is
     * clear.
     */
    public static native void setSafeArea(int top, int right, int bottom, int left);

    /**
     * The words of the grown-ups' check ("For grown-ups: tap the right answer") in the
     * language the game speaks now, any script. Call it on the frame thread, from the bridge
     * method that is about to leave the app; elsewhere it answers "".
     */
    public static native String parentalGateText();
}
