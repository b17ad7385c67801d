// The picture's luminance, with its own alpha and the vertex colour's.
#ifdef GL_ES
precision mediump float;
#endif

uniform sampler2D u_texture;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), texel.a) * v_fragmentColor;
}
